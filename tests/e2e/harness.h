#pragma once
// Runs the real game as a user would, under a private X server: its own Xvfb
// display, its own game folder (links to the built content, so that a test may
// write its own "screen.txt" and save files), the real Quorvane binary. The
// test then finds the window, reads its title and geometry, takes
// screenshots, closes it like the window manager's close button or with
// SIGTERM, and collects the exit code and everything the game wrote to stderr.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/x_server.h"

typedef struct _XDisplay Display;

namespace e2e {

using Millis = std::chrono::milliseconds;

// How long a step and the game's start may take (tests/support).
using qvtest::kStartDeadline;
using qvtest::kStepDeadline;

// Polls `condition` every `poll` until it holds (true) or the deadline
// passes (false, after one last look).
inline bool WaitUntil(const std::function<bool()>& condition, Millis timeout = kStepDeadline,
                      Millis poll = Millis(5)) {
    return qvtest::WaitUntil(condition, timeout, poll);
}

// Where a test keeps its screenshot "<name>.png": next to the game folder,
// in e2e-shots/, so that a failed run leaves them to look at.
std::string ShotPath(const std::string& name);
// True when QV_E2E_SHOTS=1 asks for a screenshot of every step that a test
// checks, not only of the failed ones (writing a PNG costs more than the step).
bool KeepEveryShot();

// RGB pixels, rows from the top, and the X server of a run (tests/support).
using qvtest::Image;
using qvtest::Rgb;
using qvtest::ToString;
using qvtest::XServer;

struct WindowInfo {
    unsigned long id = 0;
    std::string title;
    std::string className;
    // Client area, in screen pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool mapped = false;
    std::vector<std::string> netWmState;  // atom names such as "_NET_WM_STATE_ABOVE"
};

class GameRun {
public:
    struct Options {
        int screenWidth = 1280;
        int screenHeight = 1024;
        // Written as "screen.txt" into the game folder when set.
        std::optional<std::string> screenTxt;
        // false: no X server and DISPLAY left unset (a machine without one).
        bool withDisplay = true;
        // Extra environment: a value sets the variable, nullopt removes it.
        std::map<std::string, std::optional<std::string>> environment;
        // Content files left out of the game folder (a damaged installation).
        std::vector<std::string> missingFiles;
        // Started in an empty folder instead of the game folder, as a player
        // may start the game from another folder.
        bool startElsewhere = false;
        // Signals that the starter of the game ignores: the game inherits
        // them ignored (the others start with their default handling).
        std::vector<int> ignoredSignals;
        // The game leads a process group of its own, as a shell's job does,
        // so that SignalGroup() reaches it and whatever stays in its group.
        bool ownProcessGroup = false;
        // Added to the X server's command line (such as a font path).
        std::vector<std::string> serverArguments;
        // Called with the game folder once it is made, before the game starts
        // (to put a hostile file in place of a link to the content).
        std::function<void(const std::string& folder)> prepare;

        static Options OfScreen(int width, int height) {
            Options options;
            options.screenWidth = width;
            options.screenHeight = height;
            return options;
        }
    };

    explicit GameRun(Options options);
    ~GameRun();  // ends whatever still runs and removes the game folder
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Makes the folder, starts the server and the game. False with Error().
    bool Start();
    const std::string& Error() const { return m_error; }
    const std::string& Folder() const { return m_folder; }
    // Where the game runs: the game folder, or the empty one of startElsewhere.
    std::string WorkingFolder() const;
    XServer* Server() const { return m_server.get(); }

    // Waits for the game's window (X11 class "OpenGL") to exist and be mapped.
    std::optional<WindowInfo> WaitForWindow(Millis timeout = kStartDeadline);
    // The window as it is now.
    std::optional<WindowInfo> Window() const;
    // Every top-level window on the X server as it is now (the game's, and
    // a message box, whichever process shows it), without the class.
    std::vector<WindowInfo> TopLevelWindows() const;
    // A screenshot of the whole screen, saved as PNG when a path is given.
    std::optional<Image> Screenshot(const std::string& savePath = "") const;
    // Takes screenshots until one satisfies `shows` (true) or the deadline
    // passes (false); *last holds the last one taken either way.
    bool WaitForScreen(const std::function<bool(const Image&)>& shows, Image* last,
                       Millis timeout = kStepDeadline) const;

    // The frames the game has finished so far (its QUORVANE_FRAME_LOG lines).
    std::size_t FrameCount() const;
    // Waits until the game has finished `frames` more frames than when called.
    // False at the deadline or when the game has ended.
    bool WaitForFrames(std::size_t frames, Millis timeout = kStepDeadline);
    // Waits until input injected before the call has reached the screen: the
    // frame under way may have polled just before the input arrived, the next
    // one takes it, and the picture of a frame shows on the X server once the
    // frame after it has run.
    bool WaitUntilInputShows(Millis timeout = kStepDeadline) { return WaitForFrames(3, timeout); }
    // Waits until the game has finished `total` frames since it started.
    bool WaitForFrameCount(std::size_t total, Millis timeout = kStartDeadline);

    // Asks the window to close as the window manager's close button does.
    bool CloseWindow();
    // Hides and shows the window as the window manager does for minimise.
    bool Unmap();
    bool Map();
    bool Signal(int signal);
    // To the game's process group (with ownProcessGroup), as a terminal
    // sends Ctrl-C or Ctrl-\ to its foreground job.
    bool SignalGroup(int signal);

    // The exit code (0-255; 128+n when killed by signal n), or nullopt when
    // the game has not ended within the timeout.
    std::optional<int> WaitForExit(Millis timeout = kStepDeadline);
    // The signal that ended the game, or 0 when it exited by itself.
    int EndingSignal() const { return m_signal; }
    bool Running();
    pid_t Pid() const { return m_pid; }

    // Everything the game has written to stderr so far.
    std::string Stderr() const;
    // Waits until stderr holds `text`; false on timeout or when the game ended.
    bool WaitForStderr(const std::string& text, Millis timeout = kStepDeadline);

private:
    // Runs `action` on the game's window and flushes; false without a window.
    bool OnWindow(const std::function<bool(Display*, unsigned long window)>& action);
    bool MakeFolder();
    bool Launch();
    void Kill();

    Options m_options;
    std::unique_ptr<XServer> m_server;
    std::string m_folder;
    std::string m_stderrPath;
    std::string m_error;
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
    int m_signal = 0;
    // FrameCount reads only what stderr gained since its last call.
    mutable std::size_t m_stderrRead = 0;
    mutable std::size_t m_frames = 0;
    mutable std::string m_partialLine;
};

// The game's QUORVANE_FRAME_LOG lines: "[frame] <ms clock> <elapsed ms>".
struct FrameLine {
    std::uint32_t time;
    std::uint32_t elapsed;
};
std::vector<FrameLine> FrameLines(const std::string& log);

}  // namespace e2e
