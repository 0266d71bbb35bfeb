#pragma once
// A fresh process of the running benchmark program, for figures that only a
// process's first moments show (a first load, a first second of play): the
// child finds in `variable` the descriptor of a pipe, writes its figures
// there and ends; the parent reads them to the end and waits for it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace qvbench {

struct FreshRun {
    bool started = false;
    bool exitedCleanly = false;  // ended by itself with exit code 0
    std::string output;          // what it wrote to the pipe
};

// `arguments` follow the program's name; `silenced` sends the child's own
// standard output and error nowhere (its benchmark report, say).
inline FreshRun RunFreshProcess(const char* variable, const std::vector<std::string>& arguments,
                                bool silenced) {
    FreshRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    const std::string setting = std::string(variable) + "=" + std::to_string(fds[1]);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(const_cast<char*>(setting.c_str()));
    env.push_back(nullptr);
    std::string exe = "/proc/self/exe";
    std::vector<std::string> words = arguments;
    std::vector<char*> argv = {exe.data()};
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (silenced) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t child = 0;
    run.started = posix_spawn(&child, exe.c_str(), &actions, nullptr, argv.data(), env.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (FILE* in = fdopen(fds[0], "r")) {
        char buffer[4096];
        for (std::size_t got;
             run.started && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
            run.output.append(buffer, got);
        }
        std::fclose(in);
    } else {
        close(fds[0]);
    }
    int status = 0;
    run.exitedCleanly = run.started && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                        WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace qvbench
