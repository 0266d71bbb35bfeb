// A quit signal while a message box waits, without a display: the processes
// forked during the wait stand for the box's process, as the video library
// forks it, and signals raised in this process stand for those sent to the
// game.
#include "platform/box_quit_watch.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "platform/message_box.h"

namespace {

using platform::BoxQuitWatch;

volatile sig_atomic_t g_seen[NSIG];

void Count(int signal) {
    g_seen[signal] = g_seen[signal] + 1;
}

using Handler = void (*)(int);

Handler Current(int signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

// A disposition for the length of a test, the one before put back after.
class Disposition {
public:
    Disposition(int signal, Handler handler) : m_signal(signal) {
        struct sigaction wanted {};
        wanted.sa_handler = handler;
        sigemptyset(&wanted.sa_mask);
        sigaction(signal, &wanted, &m_previous);
        g_seen[signal] = 0;
    }
    ~Disposition() { sigaction(m_signal, &m_previous, nullptr); }
    Disposition(const Disposition&) = delete;
    Disposition& operator=(const Disposition&) = delete;

private:
    int m_signal;
    struct sigaction m_previous {};
};

// Orphans of this process's children come back to it, to be waited for.
class Subreaper {
public:
    Subreaper() {
        prctl(PR_GET_CHILD_SUBREAPER, &m_was);
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    ~Subreaper() { prctl(PR_SET_CHILD_SUBREAPER, m_was); }
    Subreaper(const Subreaper&) = delete;
    Subreaper& operator=(const Subreaper&) = delete;

private:
    int m_was = 0;
};

// How a child ended: its status, or nullopt when it has not ended within ten
// seconds (it is then killed, so that the test leaves nothing behind).
std::optional<int> Ended(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // An orphan may not have come back to this process yet (ECHILD).
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return std::nullopt;
}

int KilledBy(std::optional<int> status) {
    return status && WIFSIGNALED(*status) ? WTERMSIG(*status) : 0;
}

// Forks a box's process that forks a process of its own; both wait until
// ended. Returns both, once both exist and both have run what the fork hooks
// do: the inner one tells its own number, so that a signal sent after the
// return never meets it half made.
std::pair<pid_t, pid_t> ForkBoxProcessWithAChild() {
    int fds[2];
    if (pipe(fds) != 0) return {-1, -1};
    const pid_t box = fork();
    if (box == 0) {
        if (fork() == 0) {
            const pid_t self = getpid();
            (void)!write(fds[1], &self, sizeof self);
        }
        for (;;) pause();
    }
    pid_t inner = -1;
    if (box < 0 || read(fds[0], &inner, sizeof inner) != sizeof inner) inner = -1;
    close(fds[0]);
    close(fds[1]);
    return {box, inner};
}

TEST(BoxQuitWatch, AQuitSignalEndsTheBoxProcessGroupAndIsHandedOnWhenTheBoxIsGone) {
    Disposition term(SIGTERM, &Count);
    Subreaper reaper;
    {
        BoxQuitWatch watch;
        const auto [box, inner] = ForkBoxProcessWithAChild();
        ASSERT_GT(box, 0);
        ASSERT_GT(inner, 0);
        raise(SIGTERM);
        EXPECT_TRUE(watch.QuitCame());
        EXPECT_EQ(g_seen[SIGTERM], 0) << "the watch takes the signal while the box waits";
        EXPECT_EQ(KilledBy(Ended(box)), SIGKILL) << "the box's process";
        EXPECT_EQ(KilledBy(Ended(inner)), SIGKILL) << "what the box's process started";
    }
    EXPECT_EQ(Current(SIGTERM), &Count);
    EXPECT_EQ(g_seen[SIGTERM], 1) << "the handler before the box gets the signal after it";
}

// A signal that the watch does not take ends the game: the box's process,
// and what it started, end with it. This test's child stands for the game.
TEST(BoxQuitWatch, TheBoxProcessAndItsChildEndWithTheGameWhateverEndsIt) {
    Subreaper reaper;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t game = fork();
    if (game == 0) {
        BoxQuitWatch watch;
        const std::pair<pid_t, pid_t> box = ForkBoxProcessWithAChild();
        (void)!write(fds[1], &box, sizeof box);
        for (;;) pause();
    }
    ASSERT_GT(game, 0);
    std::pair<pid_t, pid_t> box{-1, -1};
    const bool told = read(fds[0], &box, sizeof box) == sizeof box;
    close(fds[0]);
    close(fds[1]);
    kill(game, SIGKILL);
    EXPECT_EQ(KilledBy(Ended(game)), SIGKILL);
    ASSERT_TRUE(told && box.first > 0 && box.second > 0);
    EXPECT_EQ(KilledBy(Ended(box.first)), SIGKILL) << "the box's process";
    EXPECT_EQ(KilledBy(Ended(box.second)), SIGKILL) << "what the box's process started";
}

// A quit that comes before the library has forked the box's process.
TEST(BoxQuitWatch, ABoxProcessForkedAfterTheSignalEndsAtOnce) {
    Disposition interrupt(SIGINT, &Count);
    BoxQuitWatch watch;
    raise(SIGINT);
    const pid_t box = fork();
    if (box == 0) _exit(42);
    ASSERT_GT(box, 0);
    const std::optional<int> status = Ended(box);
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1) << "the box's own code ran";
}

TEST(BoxQuitWatch, TheBoxProcessHasAGroupOfItsOwnAndDefaultQuitSignals) {
    Disposition term(SIGTERM, &Count);
    Disposition interrupt(SIGINT, &Count);
    Disposition hangUp(SIGHUP, &Count);
    BoxQuitWatch watch;
    const pid_t box = fork();
    if (box == 0) {
        const bool ownGroup = getpgrp() == getpid();
        const bool defaults =
            Current(SIGTERM) == SIG_DFL && Current(SIGINT) == SIG_DFL && Current(SIGHUP) == SIG_DFL;
        _exit((ownGroup ? 0 : 1) | (defaults ? 0 : 2));
    }
    ASSERT_GT(box, 0);
    const std::optional<int> status = Ended(box);
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status) & 1, 0) << "in the game's process group";
    EXPECT_EQ(WEXITSTATUS(*status) & 2, 0) << "the watch's handlers in the box's process";
    EXPECT_FALSE(watch.QuitCame());
}

TEST(BoxQuitWatch, ASignalTheStarterIgnoresStaysIgnored) {
    Disposition hangUp(SIGHUP, SIG_IGN);
    {
        BoxQuitWatch watch;
        EXPECT_EQ(Current(SIGHUP), SIG_IGN);
        raise(SIGHUP);
        EXPECT_FALSE(watch.QuitCame());
    }
    EXPECT_EQ(Current(SIGHUP), SIG_IGN);
}

// The boxes below cannot be shown (no display): one that waited would answer 0.
void AttendedWithoutADisplay() {
    unsetenv("QUORVANE_UNATTENDED");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

struct BoxCase {
    UINT type;
    int defaultAnswer;
};
constexpr BoxCase kBoxes[] = {{MB_OK | MB_ICONERROR, IDOK},
                              {MB_ABORTRETRYIGNORE | MB_ICONHAND, IDIGNORE}};

// With no handler before the box (it came before the video system), the
// signal does not end the process: the box's answer does. Later boxes
// answer at once.
TEST(BoxQuitWatchDeathTest, AfterAQuitWithNoHandlerBeforeItTheProcessLivesAndBoxesAnswerAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const BoxCase& box : kBoxes) {
        EXPECT_EXIT(
            {
                AttendedWithoutADisplay();
                signal(SIGTERM, SIG_DFL);
                {
                    BoxQuitWatch watch;
                    raise(SIGTERM);
                }
                _exit(MessageBox(nullptr, "text", "caption", box.type));
            },
            ::testing::ExitedWithCode(box.defaultAnswer), "\\[box\\] caption: text");
    }
}

// The video system's handler has taken a signal that the frame loop has not
// seen yet: a box then answers at once.
TEST(BoxQuitWatchDeathTest, ABoxAfterASignalTheFrameLoopHasNotSeenAnswersAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const BoxCase& box : kBoxes) {
        EXPECT_EXIT(
            {
                AttendedWithoutADisplay();
                signal(SIGINT, SIG_DFL);
                if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) _exit(100);
                raise(SIGINT);
                _exit(MessageBox(nullptr, "text", "caption", box.type));
            },
            ::testing::ExitedWithCode(box.defaultAnswer), "\\[box\\] caption: text");
    }
}

// A box that cannot be shown (no display) says so on the line after its own.
TEST(BoxQuitWatchDeathTest, ABoxThatCannotBeShownSaysSo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            AttendedWithoutADisplay();
            _exit(MessageBox(nullptr, "text", "caption", MB_OK));
        },
        ::testing::ExitedWithCode(0), "\\[box\\] caption: text\nbox not shown: .+");
}

}  // namespace
