#pragma once
// The child processes of the end-to-end tests (an X server, the game, the
// launcher): waits with a deadline, reaping and stopping, the environment a
// child starts with, and what a program leaves behind when it ends.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qvtest {

using Millis = std::chrono::milliseconds;

// How long a step of an end-to-end test may take, and a program's start,
// before the test gives up. Generous on purpose: a wait ends as soon as what
// it waits for has happened, so only a failing step pays the whole deadline,
// and a busy 2-core machine may take half a second for one frame and a
// minute to load the world.
constexpr Millis kStepDeadline{30000};
constexpr Millis kStartDeadline{90000};

// Polls `condition` every `poll` until it holds (true) or the deadline
// passes (false, after one last look).
bool WaitUntil(const std::function<bool()>& condition, Millis timeout, Millis poll);

// Waits for the child to end: its exit code, 128 + the signal that ended it
// (also put in *signal), or nullopt at the deadline.
std::optional<int> Reap(pid_t pid, Millis timeout, int* signal = nullptr);
// Sends `signal`, and SIGKILL after `grace` if the child has not ended.
void Stop(pid_t pid, int signal, Millis grace);

// Makes this process, for its lifetime, the one that the orphans of its
// descendants go to (a child subreaper): a process that the program under
// test leaves behind when it ends becomes a child of this one, where it can
// be seen, instead of going to init.
class OrphanCatch {
public:
    OrphanCatch();
    // Ends (SIGKILL) and reaps every child that Baseline() did not take, so
    // that a failed test leaves nothing running either, and stops being the
    // subreaper. Made before the program under test and gone after it.
    ~OrphanCatch();
    OrphanCatch(const OrphanCatch&) = delete;
    OrphanCatch& operator=(const OrphanCatch&) = delete;

    // Takes this process's children as they are now (the X server, the
    // program under test) as none of what a program leaves behind.
    void Baseline();
    // This process's children that Baseline() did not take, ended or not.
    std::vector<pid_t> LeftBehind() const;
    // Those of them that have not ended: a process that ended after the one
    // that started it had gone is an ended child of this one until reaped.
    std::vector<pid_t> LeftRunning() const;

private:
    std::vector<pid_t> m_baseline;
    int m_wasSubreaper = 0;
};

// This process's children, running or ended and not yet reaped.
std::vector<pid_t> ChildrenOfThisProcess();
// The same of another process.
std::vector<pid_t> ChildrenOf(pid_t parent);

// This process's environment with the changes made: a value sets the
// variable, nullopt removes it.
std::vector<std::string> EnvironmentWith(
    const std::map<std::string, std::optional<std::string>>& changes);
// The strings as the null-terminated array that exec takes.
std::vector<char*> Pointers(std::vector<std::string>& strings);

}  // namespace qvtest
