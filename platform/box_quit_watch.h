#pragma once
// What a quit signal (SIGTERM, SIGINT, SIGHUP) does while a message box waits
// for its answer. The video library shows a box from a process of its own,
// forked from the game (a dialog program, or a fork that draws the box), and
// waits for that process; the game's own handling of the signals (a quit
// request for the frame loop) is not looked at then. The box stays shown by
// the library, in this process, so that what it does around the box (the
// pointer let go and taken back, the game window raised) stays as it was.
// A box drawn without a process of its own could not be ended this way: it
// would wait for its answer as before.
//
// While a watch lives, the quit signals that the starter of the game did not
// ignore are the watch's: one that comes ends the box's process, and with it
// the wait, and QuitCame() says so. Every process forked meanwhile is a box's
// process: it is put in a process group of its own, so that whatever it
// starts goes with it, and one forked after the signal ends at once.
//
// Whatever else ends the game (SIGKILL, SIGQUIT, a signal to its process
// group, which the box's own group does not get), the box goes with it: the
// box's process, and every process forked from it, ends when the process
// that forked it does (a parent-death signal, SIGKILL). A program that the
// box's process starts keeps that signal; what such a program forks in turn
// has none of its own.
//
// When the watch goes, the handlers it took over from are back, and a signal
// it caught is handed on to the one that was a function (the video system's
// handler, or the hang-up forwarder), so that the frame loop sees the quit
// request as if the signal had come just after the box. A default disposition
// is not given the signal: that would end the process by the signal, not by
// the box's answer.
//
// For a platform's message box only: one thread, one watch at a time.
#include <signal.h>

#include <array>

namespace platform {

class BoxQuitWatch {
public:
    BoxQuitWatch();
    ~BoxQuitWatch();
    BoxQuitWatch(const BoxQuitWatch&) = delete;
    BoxQuitWatch& operator=(const BoxQuitWatch&) = delete;

    // True once a quit signal came while this watch lived.
    bool QuitCame() const;

private:
    struct Taken {
        int signal = 0;
        bool taken = false;
        struct sigaction previous {};
    };
    std::array<Taken, 3> m_signals;
};

// True once a quit signal has come while a box waited: the game is on its way
// out, and every later box answers at once.
bool QuitCameDuringABox();

}  // namespace platform
