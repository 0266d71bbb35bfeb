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
#include <optional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace launcher_test {

using Millis = std::chrono::milliseconds;

// Polls `done` until it holds or the time is up; the last answer.
bool WaitFor(const std::function<bool()>& done, Millis timeout);

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// RGB pixels of the whole screen, rows from the top.
class Screenshot {
public:
    Screenshot(int width, int height) : m_width(width), m_rgb(width * height) {}
    Rgb At(int x, int y) const { return m_rgb[y * m_width + x]; }
    void Set(int x, int y, Rgb c) { m_rgb[y * m_width + x] = c; }
    int Width() const { return m_width; }
    int Height() const { return static_cast<int>(m_rgb.size()) / m_width; }
    bool SavePng(const std::string& path) const;

private:
    int m_width;
    std::vector<Rgb> m_rgb;
};

struct WindowInfo {
    unsigned long id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // client area on the screen
    bool mapped = false;
    long pid = 0;  // _NET_WM_PID, 0 when not set
};

// One Xvfb server of its own (-displayfd) and a connection to it.
class XServer {
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Start(int width, int height, std::string* error);
    const std::string& Name() const { return m_name; }
    std::optional<Screenshot> Shot() const;
    // The top-level window with this title.
    std::optional<WindowInfo> FindWindow(const std::string& title) const;
    // Real pointer events through the XTest extension, in screen pixels.
    bool MovePointer(int x, int y);
    bool Button(int button, bool down);
    bool PointerAt(int* x, int* y) const;

private:
    pid_t m_pid = -1;
    std::string m_name;
    Display* m_display = nullptr;
    int m_width = 0;
    int m_height = 0;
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
    std::optional<WindowInfo> WaitForWindow(Millis timeout = Millis(20000));
    // Pointer moves and presses at a point of the launcher's client area.
    bool MoveTo(int x, int y);
    bool Press(int button);
    bool Release(int button);

    bool Running();
    std::optional<int> WaitForExit(Millis timeout = Millis(20000));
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
