/*
 * Runs the real launcher from a scratch folder under /tmp. MakeFolders builds the tree: a copied
 * launcher, links to the game's files when asked, and a recording xdg-open script in bin. Start
 * may first bring up the private X server and park the pointer at (0, 0); Launch then forks the
 * launcher with a rewritten environment and its stderr sent to a file. WaitForWindow stores the
 * window's client origin, which MoveTo adds to every pointer move, so it must come before MoveTo.
 * Running and WaitForExit share one cached exit code, and the destructor kills what is left and
 * deletes the tree.
 */
#include "launcher_run.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace launcher_test {
namespace fs = std::filesystem;

namespace {

// The whole file is read as bytes; a file that cannot be opened gives an empty string, which
// Stderr and OpenerCalls get before anything has been written.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// Asks for at most 1024 32-bit units (4096 bytes) of the property. A failed request, a missing
// property or data that is not 8-bit gives an empty string, which FindWindow treats as having no
// title.
std::string TextProperty(Display* display, Window window, const char* name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actual, &format, &count, &remaining, &data) == Success &&
        data) {
        // For 8-bit data count is the byte length, so the text is taken by length rather than up
        // to a terminating NUL.
        if (format == 8) text.assign(reinterpret_cast<char*>(data), count);
        // Xlib allocated the buffer, so it is freed even when the format was not the one wanted.
        XFree(data);
    }
    return text;
}

long PidProperty(Display* display, Window window) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &actual, &format, &count, &remaining, &data) == Success &&
        data) {
        // Xlib hands back 32-bit properties as an array of C long, so reading a long is the right
        // width on 64-bit systems too; any other shape leaves the pid at 0.
        if (format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// The recording stand-in for the URL opener: one line with the number of
// arguments, then one line per argument.
constexpr char kRecorder[] =
    "#!/bin/sh\n"
    "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> \"$0.log\"\n";

}  // namespace

bool XServer::Start(int width, int height, std::string* error) {
    // On failure m_server stays null, and every other member of this class dereferences it.
    m_server = qvtest::XServer::Start(width, height, error);
    return m_server != nullptr;
}

std::optional<WindowInfo> XServer::FindWindow(const std::string& title) const {
    Display* const display = m_server->Connection();
    // The round trip makes the tree query see the server after every request this connection has
    // sent before.
    XSync(display, False);
    Window root = DefaultRootWindow(display), parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<WindowInfo> found;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return found;
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (unsigned i = 0; i < count && !found; ++i) {
        std::string name = TextProperty(display, children[i], "_NET_WM_NAME", utf8);
        // Falls back to the older Latin-1 WM_NAME for clients that set only that.
        if (name.empty()) name = TextProperty(display, children[i], "WM_NAME", XA_STRING);
        XWindowAttributes attributes{};
        // A window whose attributes cannot be read is skipped like one with another title; the
        // loop stops at the first match.
        if (name != title || !XGetWindowAttributes(display, children[i], &attributes)) continue;
        WindowInfo info;
        info.id = children[i];
        info.width = attributes.width;
        info.height = attributes.height;
        // IsViewable means the window and all of its ancestors are mapped, not only that it was
        // asked to be.
        info.mapped = attributes.map_state == IsViewable;
        Window child = 0;
        // Translating the window's (0, 0) into root coordinates gives the screen position of its
        // inside corner, past the border; attributes.x and y are the outer corner relative to the
        // parent.
        XTranslateCoordinates(display, children[i], root, 0, 0, &info.x, &info.y, &child);
        info.pid = PidProperty(display, children[i]);
        found = info;
    }
    // Xlib allocates the child list; it can be null when the root has no children.
    if (children) XFree(children);
    return found;
}

LauncherRun::LauncherRun(Options options) : m_options(options) {}

LauncherRun::~LauncherRun() {
    // The launcher is killed only while its exit has not been reaped; adopted processes get
    // SIGKILL without being waited for.
    if (m_pid > 0 && !m_exitCode) qvtest::Stop(m_pid, SIGKILL, Millis(5000));
    for (long pid : m_adopted) kill(static_cast<pid_t>(pid), SIGKILL);
    if (!m_root.empty()) {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);  // removes the links, not what they point to
    }
}

bool LauncherRun::Start() {
    if (!MakeFolders()) return false;
    if (m_options.withDisplay) {
        if (!m_server.Start(1024, 768, &m_error)) return false;
        // Away from where the launcher's buttons will be.
        int x = -1, y = -1;
        // Reading the position back catches a move the server did not apply.
        if (!m_server.MovePointer(0, 0) || !m_server.PointerAt(&x, &y) || x != 0 || y != 0) {
            m_error = "cannot move the pointer";
            return false;
        }
    }
    return Launch();
}

bool LauncherRun::MakeFolders() {
    // mkdtemp overwrites the XXXXXX in place and creates the folder, so afterwards pattern holds
    // its path.
    char pattern[] = "/tmp/qv-launcher-XXXXXX";
    if (!mkdtemp(pattern)) {
        m_error = "cannot make a scratch folder";
        return false;
    }
    m_root = pattern;
    m_folder = m_root + "/game";
    std::error_code error;
    fs::create_directories(m_folder, error);
    fs::create_directories(m_root + "/elsewhere", error);
    fs::create_directories(m_root + "/bin", error);
    // A copy: the launcher finds its folder from its own file, and a link
    // would lead it back to the build folder.
    fs::copy_file(std::string(QV_GAME_DIR) + "/start", m_folder + "/start", error);
    if (error) {
        m_error = "cannot copy the launcher: " + error.message();
        return false;
    }
    // Everything in the game folder is linked except the listed names, which stay absent from the
    // run's folder.
    if (m_options.withGame) {
        const char* const own[] = {"start", "screen.txt", "savetowerdata",
                                   "savecompletedleveldatapack_1"};
        for (const auto& entry : fs::directory_iterator(QV_GAME_DIR, error)) {
            const std::string name = entry.path().filename().string();
            bool skip = false;
            for (const char* o : own) skip = skip || name == o;
            if (!skip) fs::create_symlink(entry.path(), fs::path(m_folder) / name, error);
        }
    }
    // With Opener::kNone the bin folder stays empty, and with PATH cut down to it no xdg-open can
    // be found.
    if (m_options.opener == Opener::kRecording) {
        const std::string opener = m_root + "/bin/xdg-open";
        std::ofstream(opener, std::ios::binary) << kRecorder;
        // owner_all replaces the mode with read, write and execute for the owner, which makes the
        // script runnable.
        fs::permissions(opener, fs::perms::owner_all, error);
    }
    return true;
}

bool LauncherRun::Launch() {
    std::map<std::string, std::optional<std::string>> changes = {
        {"DISPLAY",
         m_options.withDisplay ? std::optional<std::string>(m_server.Name()) : std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"SDL_VIDEODRIVER", std::nullopt},
        // Only the stand-in opener (or none at all) can be found.
        {"PATH", m_root + "/bin"},
        // For the game, should the launcher start it.
        {"SDL_AUDIODRIVER", "dummy"},
        {"QUORVANE_UNATTENDED", "1"},
        {"QUORVANE_FRAME_LOG", "1"},
        {"MESA_SHADER_CACHE_DISABLE", "true"},
    };
    std::vector<std::string> env = qvtest::EnvironmentWith(changes);
    std::vector<char*> envp = qvtest::Pointers(env);
    std::vector<std::string> args = {m_folder + "/start"};
    std::vector<char*> argv = qvtest::Pointers(args);
    // Starting from a sibling folder means a launcher that resolved its files against the current
    // folder would not find them.
    const std::string cwd = m_options.fromOtherFolder ? m_root + "/elsewhere" : m_folder;
    // Both descriptors are close-on-exec; dup2 clears that flag on the copies at 0, 1 and 2, so
    // only those reach the launcher.
    const int err =
        open((m_root + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    m_pid = fork();
    // Exit codes 126 and 127 are the shell's usual codes for a failed folder change and a failed
    // exec.
    if (m_pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(126);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The parent closes its copies whether or not the fork worked.
    close(err);
    close(null);
    if (m_pid < 0) {
        m_error = "fork failed";
        return false;
    }
    return true;
}

std::optional<WindowInfo> LauncherRun::WaitForWindow(Millis timeout) {
    std::optional<WindowInfo> window;
    // Polls every 20 ms and gives up early once the launcher has exited; a window that is found
    // but not yet viewable keeps the wait going.
    WaitFor(
        [&] {
            window = m_server.FindWindow("TRELMO GAME !!!");
            return (window && window->mapped) || !Running();
        },
        timeout);
    if (!window || !window->mapped) return std::nullopt;
    m_originX = window->x;
    m_originY = window->y;
    return window;
}

bool LauncherRun::MoveTo(int x, int y) {
    // With an origin of (100, 50), MoveTo(10, 20) puts the pointer at (110, 70); before
    // WaitForWindow the origin is (0, 0), so the points are screen pixels.
    return m_server.MovePointer(m_originX + x, m_originY + y);
}

bool LauncherRun::Press(int button) {
    return m_server.Button(button, true);
}

bool LauncherRun::Release(int button) {
    return m_server.Button(button, false);
}

bool LauncherRun::Running() {
    // A zero timeout turns the wait into a check that does not block; m_pid stays at -1 before a
    // launch or after a failed fork, so Running is then false.
    return m_pid > 0 && !WaitForExit(Millis(0));
}

std::optional<int> LauncherRun::WaitForExit(Millis timeout) {
    // Once an exit code is held, the child is never waited on again, which keeps a reaped pid from
    // being reused.
    if (!m_exitCode && m_pid > 0) m_exitCode = qvtest::Reap(m_pid, timeout);
    return m_exitCode;
}

std::string LauncherRun::Stderr() const {
    return ReadFile(m_root + "/stderr.txt");
}

std::vector<std::vector<std::string>> LauncherRun::OpenerCalls() const {
    std::istringstream lines(ReadFile(m_root + "/bin/xdg-open.log"));
    std::vector<std::vector<std::string>> calls;
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> call;
        // The log holds a count line followed by that many argument lines, so "2\n--a\nb\n1\nx\n"
        // gives {{"--a", "b"}, {"x"}}; a call with no arguments gives an empty list.
        for (int n = std::stoi(line); n > 0 && std::getline(lines, line); --n) call.push_back(line);
        calls.push_back(call);
    }
    return calls;
}

}  // namespace launcher_test
