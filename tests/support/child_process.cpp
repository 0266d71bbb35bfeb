/*
 * Watches and controls the child processes of end-to-end tests through /proc and waitpid. ReadStat
 * parses a process's state letter and parent from its stat file. ChildrenOf uses that to list
 * children, and HasEnded uses it to spot processes that have ended. WaitUntil is the polling loop
 * under Reap, and Stop uses Reap to escalate from a chosen signal to SIGKILL. OrphanCatch records
 * its children at Baseline(), reports later ones, and kills and reaps them when it goes.
 * EnvironmentWith and Pointers build the arrays that exec takes.
 */
#include "support/child_process.h"

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

extern char** environ;

namespace qvtest {

namespace {

// A process's state letter and its parent, as /proc tells them.
struct ProcessStat {
    char state = 0;
    long parent = 0;
};

// Nothing when the process is gone.
std::optional<ProcessStat> ReadStat(const std::string& pid) {
    std::ifstream file("/proc/" + pid + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), {});
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const std::size_t close = stat.rfind(')');
    // A process that has gone yields an empty read with no ')', and so counts as gone.
    if (close == std::string::npos) return std::nullopt;
    ProcessStat read;
    if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &read.state, &read.parent) != 2) {
        return std::nullopt;
    }
    return read;
}

// True when the process is gone, or has ended and waits to be reaped.
bool HasEnded(pid_t pid) {
    const std::optional<ProcessStat> stat = ReadStat(std::to_string(pid));
    // 'Z' is a zombie: the process has ended but its parent has not yet reaped it.
    return !stat || stat->state == 'Z';
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, Millis timeout, Millis poll) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(poll);
    }
    // One last check after the deadline, so a condition that came true during the final sleep
    // still counts.
    return condition();
}

std::optional<int> Reap(pid_t pid, Millis timeout, int* signal) {
    std::optional<int> code;
    WaitUntil(
        [&] {
            int status = 0;
            // WNOHANG returns 0 while the child runs and -1 on error. Either a reap or -1 ends the
            // wait; after -1, code stays nullopt.
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                if (WIFSIGNALED(status)) {
                    if (signal) *signal = WTERMSIG(status);
                    // A child ended by SIGTERM (15) gives 143, as a shell would report it.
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
    // If the child has not ended within `grace`, it is killed outright and given five more seconds
    // to be reaped.
    if (!Reap(pid, grace)) {
        kill(pid, SIGKILL);
        Reap(pid, Millis(5000));
    }
}

OrphanCatch::OrphanCatch() {
    // The earlier subreaper flag is saved so the destructor can restore it rather than simply
    // clearing it.
    prctl(PR_GET_CHILD_SUBREAPER, &m_wasSubreaper);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

OrphanCatch::~OrphanCatch() {
    for (pid_t orphan : LeftBehind()) {
        kill(orphan, SIGKILL);
        Reap(orphan, Millis(5000));
    }
    prctl(PR_SET_CHILD_SUBREAPER, m_wasSubreaper);
}

void OrphanCatch::Baseline() {
    m_baseline = ChildrenOfThisProcess();
}

std::vector<pid_t> OrphanCatch::LeftBehind() const {
    std::vector<pid_t> left;
    for (pid_t child : ChildrenOfThisProcess()) {
        if (std::find(m_baseline.begin(), m_baseline.end(), child) == m_baseline.end()) {
            left.push_back(child);
        }
    }
    return left;
}

std::vector<pid_t> OrphanCatch::LeftRunning() const {
    std::vector<pid_t> running;
    for (pid_t child : LeftBehind()) {
        if (!HasEnded(child)) running.push_back(child);
    }
    return running;
}

std::vector<pid_t> ChildrenOfThisProcess() {
    return ChildrenOf(getpid());
}

std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return children;
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Only names made entirely of digits are processes; entries such as "self" parse to 0 or
        // leave trailing text and are skipped.
        if (pid <= 0 || *end != '\0') continue;
        const std::optional<ProcessStat> stat = ReadStat(entry->d_name);
        if (stat && stat->parent == parent) children.push_back(static_cast<pid_t>(pid));
    }
    closedir(proc);
    return children;
}

std::vector<std::string> EnvironmentWith(
    const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The name is the text before the first '='; an entry without '=' is compared whole.
        // Changed names are dropped here and re-added below.
        if (changes.count(entry.substr(0, entry.find('='))) == 0) env.push_back(entry);
    }
    for (const auto& [name, value] : changes) {
        // Names mapped to nullopt stay removed; set values are appended at the end, in the map's
        // sorted order.
        if (value) env.push_back(name + "=" + *value);
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    // The pointers refer into `strings` and are valid only while it lives unchanged.
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace qvtest
