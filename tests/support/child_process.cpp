#include "support/child_process.h"

#include <signal.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace qvtest {

bool WaitUntil(const std::function<bool()>& condition, Millis timeout, Millis poll) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(poll);
    }
    return condition();
}

std::optional<int> Reap(pid_t pid, Millis timeout, int* signal) {
    std::optional<int> code;
    WaitUntil(
        [&] {
            int status = 0;
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                if (WIFSIGNALED(status)) {
                    if (signal) *signal = WTERMSIG(status);
                    code = 128 + WTERMSIG(status);
                } else {
                    code = WIFEXITED(status) ? WEXITSTATUS(status) : 255;
                }
            }
            return done != 0;
        },
        timeout, Millis(5));
    return code;
}

void Stop(pid_t pid, int signal, Millis grace) {
    if (pid <= 0) return;
    kill(pid, signal);
    if (!Reap(pid, grace)) {
        kill(pid, SIGKILL);
        Reap(pid, Millis(5000));
    }
}

std::vector<std::string> EnvironmentWith(
    const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (changes.count(entry.substr(0, entry.find('='))) == 0) env.push_back(entry);
    }
    for (const auto& [name, value] : changes) {
        if (value) env.push_back(name + "=" + *value);
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace qvtest
