/*
 * Starts the game binary in a fresh temporary folder of links to the game's files, optionally
 * under its own X server, and watches it from outside. GameRun::Start makes the folder, starts the
 * server, then forks and execs the game with a chosen environment and its stderr going to a file.
 * Tests then read that file for log lines such as frame lines, and find the game's window on the
 * server by its class to describe, screenshot, map, unmap or close it. WaitForExit reaps the child
 * once and keeps its code, which Running, Signal and Kill check before acting. The destructor
 * kills what still runs, drops the server and deletes the folder.
 */
#include "harness.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {
namespace fs = std::filesystem;

namespace {

using qvtest::Pointers;
using qvtest::Reap;
using qvtest::Stop;

// The raw value of a window property: its format (8, 16 or 32) and items.
struct PropertyValue {
    // A format of 0 means nothing was read; count counts items, not bytes.
    int format = 0;
    unsigned long count = 0;
    std::vector<unsigned char> bytes;
};

// Asks for up to 4096 32-bit units without deleting the property; on failure or no data the value
// stays empty with format 0.
PropertyValue ReadProperty(Display* display, Window window, const char* name, Atom type) {
    Atom atom = XInternAtom(display, name, False);
    Atom actualType = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    PropertyValue value;
    if (XGetWindowProperty(display, window, atom, 0, 4096, False, type, &actualType, &value.format,
                           &value.count, &remaining, &data) == Success &&
        data != nullptr) {
        // Xlib hands 32-bit items out as longs.
        size_t itemSize = value.format == 32 ? sizeof(long) : static_cast<size_t>(value.format / 8);
        // With 8-byte longs, a 32-bit property of 3 items takes 3 * 8 = 24 bytes, which AtomList
        // reads back as Atoms of the same size.
        value.bytes.assign(data, data + value.count * itemSize);
        XFree(data);
    }
    return value;
}

std::string Property(Display* display, Window window, const char* name, Atom type) {
    PropertyValue value = ReadProperty(display, window, name, type);
    // Only 8-bit data is taken as text; an absent property or another format gives an empty
    // string.
    if (value.format != 8) return "";
    return std::string(value.bytes.begin(), value.bytes.end());
}

std::vector<std::string> AtomList(Display* display, Window window, const char* name) {
    PropertyValue value = ReadProperty(display, window, name, XA_ATOM);
    std::vector<std::string> names;
    if (value.format != 32) return names;
    const Atom* atoms = reinterpret_cast<const Atom*>(value.bytes.data());
    for (unsigned long i = 0; i < value.count; ++i) {
        char* atomName = XGetAtomName(display, atoms[i]);
        // Atoms whose name cannot be fetched are skipped rather than stored as empty names.
        if (atomName) {
            names.emplace_back(atomName);
            XFree(atomName);
        }
    }
    return names;
}

// Returns the class half of WM_CLASS, freeing both strings Xlib allocated; empty when the hint is
// absent.
std::string ClassOf(Display* display, Window window) {
    XClassHint hint{};
    std::string name;
    if (XGetClassHint(display, window, &hint)) {
        if (hint.res_class) name = hint.res_class;
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    return name;
}

// Top-level windows and their children, looking for the game's class.
void FindByClass(Display* display, Window parent, const std::string& className, int depth,
                 std::vector<Window>* found) {
    Window root = 0;
    Window parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Window passes depth 1, so the search covers the top-level windows and one level below them;
    // matches are collected in tree order.
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) {
        if (ClassOf(display, children[i]) == className) found->push_back(children[i]);
        if (depth > 0) FindByClass(display, children[i], className, depth - 1, found);
    }
    if (children) XFree(children);
}

// Where a window is, its title and state; nullopt for a window that has gone.
std::optional<WindowInfo> Describe(Display* display, Window window) {
    XWindowAttributes attributes{};
    // A failed attribute read yields nullopt.
    if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
    WindowInfo info;
    info.id = window;
    info.width = attributes.width;
    info.height = attributes.height;
    // Only IsViewable counts as mapped, so a window whose ancestor is unmapped reads as not
    // mapped.
    info.mapped = attributes.map_state == IsViewable;
    Window child = 0;
    // The position is the client area's origin in root coordinates, which the tests compare with
    // centred and full-screen positions.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &info.x, &info.y,
                          &child);
    info.title =
        Property(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False));
    // The UTF-8 _NET_WM_NAME wins; WM_NAME as a plain string is read only when it is empty.
    if (info.title.empty()) info.title = Property(display, window, "WM_NAME", XA_STRING);
    info.netWmState = AtomList(display, window, "_NET_WM_STATE");
    return info;
}

}  // namespace

std::string ShotPath(const std::string& name) {
    // Shots go to an e2e-shots folder beside the game folder; an error creating it is ignored.
    fs::path dir = fs::path(QV_GAME_DIR).parent_path() / "e2e-shots";
    std::error_code ignored;
    fs::create_directories(dir, ignored);
    return (dir / (name + ".png")).string();
}

bool KeepEveryShot() {
    // Only the exact value 1 keeps every shot; unset, empty or any other value leaves it off.
    const char* value = std::getenv("QV_E2E_SHOTS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

GameRun::GameRun(Options options) : m_options(std::move(options)) {}

GameRun::~GameRun() {
    // Kill comes first, so the server and folder are not removed under a running game.
    Kill();
    m_server.reset();
    if (!m_folder.empty()) {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);  // removes the links, not what they point to
    }
}

bool GameRun::Start() {
    // The folder must exist before Launch opens the stderr file in it, and the server before
    // Launch puts its name into DISPLAY.
    if (!MakeFolder()) return false;
    if (m_options.withDisplay) {
        m_server = XServer::Start(m_options.screenWidth, m_options.screenHeight, &m_error,
                                  m_options.serverArguments);
        if (!m_server) return false;
    }
    return Launch();
}

bool GameRun::MakeFolder() {
    // mkdtemp replaces the X's in place, so pattern becomes the new folder's path.
    char pattern[] = "/tmp/qv-e2e-XXXXXX";
    if (!mkdtemp(pattern)) {
        m_error = "cannot make a game folder";
        return false;
    }
    m_folder = pattern;
    m_stderrPath = m_folder + "/.stderr.txt";
    // The run's own settings and saves are its own.
    const char* const own[] = {"screen.txt", "savetowerdata", "savecompletedleveldatapack_1"};
    std::error_code error;
    // Every entry of the game folder becomes a link, except the three run-owned files and any
    // named in missingFiles.
    for (const auto& entry : fs::directory_iterator(QV_GAME_DIR, error)) {
        std::string name = entry.path().filename().string();
        if (std::find(std::begin(own), std::end(own), name) != std::end(own)) continue;
        const auto& missing = m_options.missingFiles;
        if (std::find(missing.begin(), missing.end(), name) != missing.end()) continue;
        fs::create_symlink(entry.path(), fs::path(m_folder) / name, error);
    }
    // With screenTxt unset no screen.txt exists at all, unlike an empty one written here.
    if (m_options.screenTxt) {
        std::ofstream(m_folder + "/screen.txt", std::ios::binary) << *m_options.screenTxt;
    }
    // prepare runs after the links exist, so it can add files such as saves beside them.
    if (m_options.prepare) m_options.prepare(m_folder);
    // The empty subfolder is where the game is started, so none of its files are in its working
    // folder.
    if (m_options.startElsewhere) fs::create_directory(WorkingFolder(), error);
    return true;
}

std::string GameRun::WorkingFolder() const {
    return m_options.startElsewhere ? m_folder + "/elsewhere" : m_folder;
}

bool GameRun::Launch() {
    // A nullopt value removes the variable from the inherited environment; entries of
    // options.environment then replace these, so a test can unset DISPLAY or point it elsewhere.
    std::map<std::string, std::optional<std::string>> changes = {
        {"MESA_SHADER_CACHE_DISABLE", "true"},
        {"QUORVANE_UNATTENDED", "1"},
        {"SDL_AUDIODRIVER", "dummy"},
        {"QUORVANE_FRAME_LOG", "1"},
        {"SDL_VIDEODRIVER", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"DISPLAY", m_server ? std::optional<std::string>(m_server->Name()) : std::nullopt},
    };
    for (const auto& [name, value] : m_options.environment) changes[name] = value;
    std::vector<std::string> env = qvtest::EnvironmentWith(changes);
    std::vector<char*> envp = Pointers(env);
    std::string binary = m_folder + "/Quorvane";
    std::vector<std::string> args = {binary};
    std::vector<char*> argv = Pointers(args);

    // Both are O_CLOEXEC: the child's dup2 copies onto 0, 1 and 2 do not carry the flag, so only
    // those survive execve.
    int err = open(m_stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (err < 0 || null < 0) {
        m_error = "cannot open the stderr file";
        return false;
    }
    const std::string workingFolder = WorkingFolder();
    pid_t pid = fork();
    if (pid == 0) {
        // The quit signals reach the game as they would from a terminal,
        // whatever this process does with them.
        for (int quit : {SIGHUP, SIGINT, SIGTERM}) signal(quit, SIG_DFL);
        for (int ignored : m_options.ignoredSignals) signal(ignored, SIG_IGN);
        // A game that a signal ends leaves no core file in the test's folders.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (m_options.ownProcessGroup) setpgid(0, 0);
        // A failed chdir exits with 126 and a failed execve with 127, the shells' codes for cannot
        // run and not found.
        if (chdir(workingFolder.c_str()) != 0) _exit(126);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        execve(binary.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    // The parent closes its copies whether or not fork succeeded.
    close(err);
    close(null);
    if (pid < 0) {
        m_error = "fork failed";
        return false;
    }
    // Also here, so that the group exists when Start() returns (the shells'
    // way; it fails harmlessly once the child has done it and started).
    if (m_options.ownProcessGroup) setpgid(pid, pid);
    m_pid = pid;
    return true;
}

void GameRun::Kill() {
    // A reaped game is not signalled; otherwise Stop sends SIGKILL and waits up to five seconds.
    // m_pid becomes -1 either way, so a second Kill does nothing.
    if (m_pid > 0 && !m_exitCode) Stop(m_pid, SIGKILL, Millis(5000));
    m_pid = -1;
}

std::optional<WindowInfo> GameRun::Window() const {
    if (!m_server) return std::nullopt;
    Display* display = m_server->Connection();
    // XSync first, so the server has handled earlier requests before the tree is read.
    XSync(display, False);
    std::vector<::Window> found;
    ::Window root = DefaultRootWindow(display);
    FindByClass(display, root, "OpenGL", 1, &found);
    std::optional<WindowInfo> best;
    for (::Window window : found) {
        std::optional<WindowInfo> info = Describe(display, window);
        if (!info) continue;
        info->className = "OpenGL";
        // The first window found is kept unless a later one is mapped and the kept one is not, so
        // a mapped window wins.
        if (!best || (info->mapped && !best->mapped)) best = info;
    }
    return best;
}

std::vector<WindowInfo> GameRun::TopLevelWindows() const {
    std::vector<WindowInfo> windows;
    if (!m_server) return windows;
    Display* display = m_server->Connection();
    XSync(display, False);
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // Only the root's direct children are listed here, unlike the search in Window.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return windows;
    }
    for (unsigned int i = 0; i < count; ++i) {
        if (std::optional<WindowInfo> info = Describe(display, children[i])) {
            windows.push_back(*info);
        }
    }
    if (children) XFree(children);
    return windows;
}

std::optional<WindowInfo> GameRun::WaitForWindow(Millis timeout) {
    std::optional<WindowInfo> window;
    WaitUntil(
        [&] {
            window = Window();
            // The wait also ends when the game exits, so a game that dies at start fails quickly;
            // a window found but never mapped gives nullopt.
            return (window && window->mapped) || !Running();
        },
        timeout, Millis(20));
    if (window && window->mapped) return window;
    return std::nullopt;
}

std::optional<Image> GameRun::Screenshot(const std::string& savePath) const {
    if (!m_server) return std::nullopt;
    std::optional<Image> image = m_server->Screenshot();
    // An empty savePath only captures.
    if (image && !savePath.empty()) image->SavePng(savePath);
    return image;
}

bool GameRun::WaitForScreen(const std::function<bool(const Image&)>& shows, Image* last,
                            Millis timeout) const {
    return WaitUntil(
        [&] {
            std::optional<Image> shot = Screenshot();
            if (!shot) return false;
            *last = std::move(*shot);
            return shows(*last);
        },
        timeout, Millis(10));
}

std::size_t GameRun::FrameCount() const {
    std::ifstream file(m_stderrPath, std::ios::binary);
    // Only the bytes added since the last call are read, from offset m_stderrRead.
    file.seekg(static_cast<std::streamoff>(m_stderrRead));
    std::string chunk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    m_stderrRead += chunk.size();
    m_partialLine += chunk;
    std::size_t start = 0;
    for (std::size_t end; (end = m_partialLine.find('\n', start)) != std::string::npos;
         start = end + 1) {
        // Counts complete lines that start with "[frame] " and keeps the unfinished tail, so a
        // line written in two pieces counts once; a chunk "[frame] 1 16\n[fra" counts one and
        // leaves "[fra".
        if (m_partialLine.compare(start, 8, "[frame] ") == 0) ++m_frames;
    }
    m_partialLine.erase(0, start);
    return m_frames;
}

bool GameRun::WaitForFrames(std::size_t frames, Millis timeout) {
    // Relative: waits for this many frames beyond the count seen now.
    return WaitForFrameCount(FrameCount() + frames, timeout);
}

bool GameRun::WaitForFrameCount(std::size_t total, Millis timeout) {
    // After the wait, which ends early on exit, the count is read again, so frames logged just
    // before the exit still count.
    return WaitUntil([&] { return FrameCount() >= total || !Running(); }, timeout) &&
           FrameCount() >= total;
}

bool GameRun::OnWindow(const std::function<bool(Display*, unsigned long)>& action) {
    std::optional<WindowInfo> window = Window();
    if (!window) return false;
    bool done = action(m_server->Connection(), window->id);
    // XFlush sends the action's requests without waiting for the server to handle them.
    XFlush(m_server->Connection());
    return done;
}

bool GameRun::CloseWindow() {
    return OnWindow([](Display* display, unsigned long window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // True means the WM_DELETE_WINDOW message was sent, not that the game closed.
        return XSendEvent(display, window, False, NoEventMask, &event) != 0;
    });
}

bool GameRun::Unmap() {
    return OnWindow([](Display* display, unsigned long window) {
        XUnmapWindow(display, window);
        return true;
    });
}

bool GameRun::Map() {
    return OnWindow([](Display* display, unsigned long window) {
        XMapWindow(display, window);
        return true;
    });
}

bool GameRun::Signal(int signal) {
    return m_pid > 0 && !m_exitCode && kill(m_pid, signal) == 0;
}

bool GameRun::SignalGroup(int signal) {
    // A negative pid signals the whole process group, which exists only when ownProcessGroup set
    // it up in Launch.
    return m_options.ownProcessGroup && m_pid > 0 && !m_exitCode && kill(-m_pid, signal) == 0;
}

std::optional<int> GameRun::WaitForExit(Millis timeout) {
    // The code is reaped once and cached; later calls return it at once, and m_signal gets the
    // ending signal.
    if (!m_exitCode && m_pid > 0) m_exitCode = Reap(m_pid, timeout, &m_signal);
    return m_exitCode;
}

bool GameRun::Running() {
    // A zero timeout makes this a check without waiting, which also reaps a game that has ended.
    return m_pid > 0 && !WaitForExit(Millis(0));
}

std::string GameRun::Stderr() const {
    // Reads the whole file anew each call, apart from FrameCount's offset.
    std::ifstream file(m_stderrPath, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

bool GameRun::WaitForStderr(const std::string& text, Millis timeout) {
    WaitUntil([&] { return Stderr().find(text) != std::string::npos || !Running(); }, timeout,
              Millis(20));
    // Checked once more after the wait, so text written just before an exit is still found.
    return Stderr().find(text) != std::string::npos;
}

std::vector<FrameLine> FrameLines(const std::string& log) {
    std::vector<FrameLine> frames;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned time = 0;
        unsigned elapsed = 0;
        // The first number is the game's clock and the second the time since the previous frame;
        // lines without both are skipped.
        if (std::sscanf(line.c_str(), "[frame] %u %u", &time, &elapsed) == 2) {
            frames.push_back({time, elapsed});
        }
    }
    return frames;
}

}  // namespace e2e
