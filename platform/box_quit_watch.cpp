#include "platform/box_quit_watch.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

namespace platform {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// What this process and a box's process both see: a shared mapping, made
// before the fork that makes the box's process.
struct SharedWatch {
    // The quit signal that came, or 0.
    std::atomic<int> quitSignal{0};
    // What kill() ends the box's process with: minus its process group, or
    // its process alone when it could not have a group of its own; 0 while
    // there is none.
    std::atomic<pid_t> boxTarget{0};
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free,
              "a signal handler and another process use them without a lock");

// Mapped on first use and kept for the life of the process: the signal
// handler and the fork hook use it whenever they run.
SharedWatch* MapShared() {
    static SharedWatch* const shared = []() -> SharedWatch* {
        void* page = mmap(nullptr, sizeof(SharedWatch), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        return page == MAP_FAILED ? nullptr : ::new (page) SharedWatch;
    }();
    return shared;
}

// Set once a watch has mapped the page; what the handler and the hook read.
std::atomic<SharedWatch*> g_shared{nullptr};
// True while a watch lives. A forked process sees the value it had at the fork.
std::atomic<bool> g_watching{false};
// True in a box's process and in every process forked from it.
std::atomic<bool> g_inABox{false};
// The process that forks, written just before each fork: what a forked
// process compares its parent with.
std::atomic<pid_t> g_forking{0};
std::atomic<bool> g_quitDuringBox{false};

void OnQuitSignal(int signal) {
    const int savedErrno = errno;
    SharedWatch* shared = g_shared.load();
    // The order matters against InBoxProcess, which stores the target and
    // then looks at the signal: one of the two sees what the other stored.
    shared->quitSignal.store(signal);
    const pid_t target = shared->boxTarget.load();
    if (target != 0) kill(target, SIGKILL);
    errno = savedErrno;
}

void BeforeFork() {
    g_forking.store(getpid());
}

// A box with no game behind it would wait on the screen for an answer that
// nobody takes: a box's process, and whatever it forks, ends with the
// process that forked it, whatever ends that one (a signal that the watch
// does not take, SIGKILL). The signal is asked for first and the parent
// looked at after, so that a parent that went before the request is seen.
void EndWithTheParent() {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && getppid() != g_forking.load()) _exit(1);
}

// Runs in every forked process: the box's process when a watch lives, and
// the processes that it forks in turn.
void InForkedProcess() {
    if (g_inABox.load()) {
        EndWithTheParent();
        return;
    }
    SharedWatch* shared = g_shared.load();
    if (!g_watching.load() || shared == nullptr) return;
    // What this process forks in turn stays in its group.
    g_watching.store(false);
    g_inABox.store(true);
    EndWithTheParent();
    // The box's process ends on a quit signal of its own as any process does.
    struct sigaction defaults {};
    sigemptyset(&defaults.sa_mask);
    defaults.sa_handler = SIG_DFL;
    for (int quit : kQuitSignals) {
        struct sigaction current {};
        if (sigaction(quit, nullptr, &current) == 0 && current.sa_handler == &OnQuitSignal) {
            sigaction(quit, &defaults, nullptr);
        }
    }
    // In a group of its own it is a background job of a terminal that started
    // the game: what it writes there must not stop it.
    struct sigaction ignore = defaults;
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTTOU, &ignore, nullptr);
    const pid_t self = getpid();
    shared->boxTarget.store(setpgid(0, 0) == 0 ? -self : self);
    if (shared->quitSignal.load() != 0) _exit(1);
}

bool IsAFunction(const struct sigaction& action) {
    if ((action.sa_flags & SA_SIGINFO) != 0) return action.sa_sigaction != nullptr;
    return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

}  // namespace

BoxQuitWatch::BoxQuitWatch() {
    static const bool hooked = pthread_atfork(&BeforeFork, nullptr, &InForkedProcess) == 0;
    SharedWatch* shared = MapShared();
    // Without them the box waits for its answer, as the library makes it wait.
    if (!hooked || shared == nullptr) return;
    g_shared.store(shared);
    shared->quitSignal.store(0);
    shared->boxTarget.store(0);

    struct sigaction catching {};
    catching.sa_handler = &OnQuitSignal;
    sigemptyset(&catching.sa_mask);
    for (int quit : kQuitSignals) sigaddset(&catching.sa_mask, quit);
    catching.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < m_signals.size(); ++i) {
        Taken& entry = m_signals[i];
        entry.signal = kQuitSignals[i];
        if (sigaction(entry.signal, nullptr, &entry.previous) != 0) continue;
        // A signal that the starter of the game chose to ignore stays ignored.
        if ((entry.previous.sa_flags & SA_SIGINFO) == 0 && entry.previous.sa_handler == SIG_IGN) {
            continue;
        }
        entry.taken = sigaction(entry.signal, &catching, nullptr) == 0;
    }
    g_watching.store(true);
}

BoxQuitWatch::~BoxQuitWatch() {
    g_watching.store(false);
    SharedWatch* shared = g_shared.load();
    if (shared == nullptr) return;
    // The library has waited for the box's process: nothing is left to end.
    shared->boxTarget.store(0);
    for (const Taken& entry : m_signals) {
        if (entry.taken) sigaction(entry.signal, &entry.previous, nullptr);
    }
    const int signal = shared->quitSignal.load();
    if (signal == 0) return;
    g_quitDuringBox.store(true);
    for (const Taken& entry : m_signals) {
        if (entry.taken && entry.signal == signal && IsAFunction(entry.previous)) raise(signal);
    }
}

bool BoxQuitWatch::QuitCame() const {
    SharedWatch* shared = g_shared.load();
    return shared != nullptr && shared->quitSignal.load() != 0;
}

bool QuitCameDuringABox() {
    return g_quitDuringBox.load();
}

}  // namespace platform
