#pragma once
// Runs the real launcher as a player would: copied into a folder of its own
// (with the game beside it, or not), under a private Xvfb server, with a
// stand-in for the desktop's URL opener on PATH that records its arguments.
// The test moves and presses the X pointer, takes screenshots and reads the
// exit code and everything written to stderr. Every wait has a deadline.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/x_server.h"

namespace launcher_test {

using Millis = std::chrono::milliseconds;
using qvtest::kStartDeadline;
using qvtest::kStepDeadline;

// Polls `done` until it holds or the time is up; the last answer.
inline bool WaitFor(const std::function<bool()>& done, Millis timeout) {
    return qvtest::WaitUntil(done, timeout, Millis(20));
}

// RGB pixels of the whole screen, rows from the top (tests/support).
using Screenshot = qvtest::Image;
using qvtest::Rgb;

struct WindowInfo {
    unsigned long id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // client area on the screen
    bool mapped = false;
    long pid = 0;  // _NET_WM_PID, 0 when not set
};

// The launcher's X server (tests/support), and its top-level windows.
class XServer {
public:
    bool Start(int width, int height, std::string* error);
    const std::string& Name() const { return m_server->Name(); }
    std::optional<Screenshot> Shot() const { return m_server->Screenshot(); }
    // The top-level window with this title.
    std::optional<WindowInfo> FindWindow(const std::string& title) const;
    // Real pointer events through the XTest extension, in screen pixels.
    bool MovePointer(int x, int y) { return m_server->MovePointer(x, y); }
    bool Button(int button, bool down) { return m_server->Button(button, down); }
    bool PointerAt(int* x, int* y) const { return m_server->PointerAt(x, y); }

private:
    std::unique_ptr<qvtest::XServer> m_server;
};

class LauncherRun {
public:
    enum class Opener { kRecording, kNone };
    struct Options {
        bool withDisplay = true;
        bool withGame = false;  // the game and its content beside the launcher
        Opener opener = Opener::kRecording;
        bool fromOtherFolder = false;  // started with another current folder
    };

    explicit LauncherRun(Options options);
    ~LauncherRun();  // ends what still runs, removes the folders
    LauncherRun(const LauncherRun&) = delete;
    LauncherRun& operator=(const LauncherRun&) = delete;

    // Makes the folders, starts the server (moving the pointer off the
    // launcher's place) and the launcher. False with Error().
    bool Start();
    const std::string& Error() const { return m_error; }
    const std::string& Folder() const { return m_folder; }
    XServer& Server() { return m_server; }

    // The launcher's window, once mapped; its client origin on the screen.
    std::optional<WindowInfo> WaitForWindow(Millis timeout = kStartDeadline);
    // Pointer moves and presses at a point of the launcher's client area.
    bool MoveTo(int x, int y);
    bool Press(int button);
    bool Release(int button);

    bool Running();
    std::optional<int> WaitForExit(Millis timeout = kStepDeadline);
    std::string Stderr() const;
    // Each run of the URL opener: its arguments, in order.
    std::vector<std::vector<std::string>> OpenerCalls() const;

    // A process started outside the launcher's own (the game), ended with
    // the run.
    void Adopt(long pid) { m_adopted.push_back(pid); }

private:
    bool MakeFolders();
    bool Launch();

    Options m_options;
    XServer m_server;
    std::string m_root;    // scratch folder holding everything below
    std::string m_folder;  // the launcher's folder
    std::string m_error;
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
    int m_originX = 0;
    int m_originY = 0;
    std::vector<long> m_adopted;
};

}  // namespace launcher_test
