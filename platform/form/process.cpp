/*
 * Starts other programs with posix_spawn or posix_spawnp and never waits for them. StartDetached
 * and StartCommand both go through Spawn. StartDetached passes the path as given, no arguments, a
 * new session and a working folder. StartCommand searches PATH and keeps the launcher's folder.
 * Before each spawn, SIGCHLD is set to ignored once for the whole process. The child gets default
 * handling for four signals, an empty signal mask and only descriptors 0 to 2. ExecutableFolder
 * derives its answer from the /proc/self/exe link.
 */
#include "platform/form/process.h"

#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <unistd.h>

#include <memory>

extern char** environ;

namespace form {
namespace {

// The launcher never waits for what it starts: ignoring SIGCHLD lets the
// kernel reap every child as soon as it ends.
void ReapChildrenAutomatically() {
    // The local static's initialiser runs the lambda only on the first call, and C++ makes that
    // initialisation thread-safe; later calls do nothing.
    static const bool done = [] {
        signal(SIGCHLD, SIG_IGN);
        return true;
    }();
    (void)done;
}

// Owns the spawn attributes and file actions so that every return from Spawn destroys them;
// copying is deleted because a copy would destroy them twice.
struct Attributes {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    Attributes() {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);
    }
    ~Attributes() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
};

bool Spawn(const std::string& file, const std::vector<std::string>& arguments,
           const std::string* folder, bool ownSession, bool searchPath, std::string* error) {
    ReapChildrenAutomatically();
    Attributes a;
    // The child starts with default signal handling and nothing blocked,
    // whatever the launcher's own settings are.
    sigset_t defaults;
    sigemptyset(&defaults);
    // SIGCHLD has to be on this list: an ignored disposition survives exec, so without it the
    // child would inherit the launcher's SIG_IGN.
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&a.attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&a.attr, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (ownSession) flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&a.attr, flags);
    if (folder) posix_spawn_file_actions_addchdir_np(&a.actions, folder->c_str());
    // Only the standard streams are handed on; the display connection and
    // any other open file stay the launcher's.
    posix_spawn_file_actions_addclosefrom_np(&a.actions, 3);

    // argv[0] is the file as given; the strings stay alive in argvStrings for the whole spawn
    // call, and data() yields the non-const char* that argv needs.
    std::vector<std::string> argvStrings;
    argvStrings.push_back(file);
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawnp searches PATH only when file contains no slash; posix_spawn uses file as a path
    // directly.
    const int result =
        searchPath ? posix_spawnp(&pid, file.c_str(), &a.actions, &a.attr, argv.data(), environ)
                   : posix_spawn(&pid, file.c_str(), &a.actions, &a.attr, argv.data(), environ);
    if (result != 0) {
        // The spawn functions return an error number instead of setting errno, which is why
        // strerror takes result.
        if (error) *error = file + ": " + strerror(result);
        return false;
    }
    return true;
}

}  // namespace

std::string ExecutableFolder(std::string* error) {
    char path[PATH_MAX];
    // readlink does not null-terminate, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        if (error) *error = std::string("cannot find the launcher's own file: ") + strerror(errno);
        return "";
    }
    std::string file(path, static_cast<size_t>(length));
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) {
        if (error) *error = "cannot find the launcher's own folder in " + file;
        return "";
    }
    // For example, "/opt/q/game" gives "/opt/q" and "/game" gives "/" rather than an empty string.
    return slash == 0 ? "/" : file.substr(0, slash);
}

bool StartDetached(const std::string& path, const std::string& folder, std::string* error) {
    return Spawn(path, {}, &folder, true, false, error);
}

bool StartCommand(const std::string& command, const std::vector<std::string>& arguments,
                  std::string* error) {
    return Spawn(command, arguments, nullptr, false, true, error);
}

}  // namespace form
