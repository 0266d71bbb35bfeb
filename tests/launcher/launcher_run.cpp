#include "launcher_run.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace launcher_test {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::optional<int> Reap(pid_t pid, Millis timeout) {
    std::optional<int> code;
    WaitFor(
        [&] {
            int status = 0;
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                code = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
            }
            return done != 0;
        },
        timeout);
    return code;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    Reap(pid, Millis(5000));
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

int MaskShift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

std::string TextProperty(Display* display, Window window, const char* name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actual, &format, &count, &remaining, &data) == Success &&
        data) {
        if (format == 8) text.assign(reinterpret_cast<char*>(data), count);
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

bool WaitFor(const std::function<bool()>& done, Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(Millis(20));
    }
}

bool Screenshot::SavePng(const std::string& path) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(Height());
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, m_rgb.data(), 0, nullptr) != 0;
}

XServer::~XServer() {
    if (m_display) XCloseDisplay(m_display);
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        if (!Reap(m_pid, Millis(5000))) Stop(m_pid);
    }
}

bool XServer::Start(int width, int height, std::string* error) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = "pipe failed";
        return false;
    }
    std::vector<std::string> args = {
        "Xvfb", "-displayfd", "1", "-nolisten",
        "tcp",  "-screen",    "0", std::to_string(width) + "x" + std::to_string(height) + "x24"};
    std::vector<char*> argv = Pointers(args);
    m_pid = fork();
    if (m_pid == 0) {
        dup2(fds[1], 1);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 2);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    WaitFor(
        [&] {
            pollfd waiting{fds[0], POLLIN, 0};
            if (poll(&waiting, 1, 50) > 0) {
                char chunk[32];
                const ssize_t got = read(fds[0], chunk, sizeof chunk);
                if (got <= 0) return true;
                number.append(chunk, static_cast<size_t>(got));
            }
            return number.find('\n') != std::string::npos;
        },
        Millis(20000));
    close(fds[0]);
    if (m_pid < 0 || number.find('\n') == std::string::npos) {
        *error = "Xvfb did not start";
        return false;
    }
    m_name = ":" + number.substr(0, number.find('\n'));
    XSetErrorHandler(&IgnoreXErrors);
    WaitFor([&] { return (m_display = XOpenDisplay(m_name.c_str())) != nullptr; }, Millis(10000));
    if (!m_display) {
        *error = "cannot connect to Xvfb at " + m_name;
        return false;
    }
    int event = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &event, &errorBase, &major, &minor)) {
        *error = "Xvfb has no XTest extension";
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

std::optional<Screenshot> XServer::Shot() const {
    XImage* image =
        XGetImage(m_display, DefaultRootWindow(m_display), 0, 0, static_cast<unsigned>(m_width),
                  static_cast<unsigned>(m_height), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    Screenshot shot(m_width, m_height);
    const int r = MaskShift(image->red_mask), g = MaskShift(image->green_mask),
              b = MaskShift(image->blue_mask);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            shot.Set(x, y,
                     Rgb{static_cast<std::uint8_t>((p & image->red_mask) >> r),
                         static_cast<std::uint8_t>((p & image->green_mask) >> g),
                         static_cast<std::uint8_t>((p & image->blue_mask) >> b)});
        }
    }
    XDestroyImage(image);
    return shot;
}

std::optional<WindowInfo> XServer::FindWindow(const std::string& title) const {
    XSync(m_display, False);
    Window root = DefaultRootWindow(m_display), parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<WindowInfo> found;
    if (!XQueryTree(m_display, root, &root, &parent, &children, &count)) return found;
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    for (unsigned i = 0; i < count && !found; ++i) {
        std::string name = TextProperty(m_display, children[i], "_NET_WM_NAME", utf8);
        if (name.empty()) name = TextProperty(m_display, children[i], "WM_NAME", XA_STRING);
        XWindowAttributes attributes{};
        if (name != title || !XGetWindowAttributes(m_display, children[i], &attributes)) continue;
        WindowInfo info;
        info.id = children[i];
        info.width = attributes.width;
        info.height = attributes.height;
        info.mapped = attributes.map_state == IsViewable;
        Window child = 0;
        XTranslateCoordinates(m_display, children[i], root, 0, 0, &info.x, &info.y, &child);
        info.pid = PidProperty(m_display, children[i]);
        found = info;
    }
    if (children) XFree(children);
    return found;
}

bool XServer::MovePointer(int x, int y) {
    const bool ok = XTestFakeMotionEvent(m_display, 0, x, y, CurrentTime) != 0;
    XSync(m_display, False);
    return ok;
}

bool XServer::Button(int button, bool down) {
    const bool ok = XTestFakeButtonEvent(m_display, static_cast<unsigned>(button),
                                         down ? True : False, CurrentTime) != 0;
    XSync(m_display, False);
    return ok;
}

bool XServer::PointerAt(int* x, int* y) const {
    Window root = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned mask = 0;
    return XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, x, y, &wx, &wy,
                         &mask) != 0;
}

LauncherRun::LauncherRun(Options options) : m_options(options) {}

LauncherRun::~LauncherRun() {
    if (m_pid > 0 && !m_exitCode) Stop(m_pid);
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
        if (!m_server.MovePointer(0, 0) || !m_server.PointerAt(&x, &y) || x != 0 || y != 0) {
            m_error = "cannot move the pointer";
            return false;
        }
    }
    return Launch();
}

bool LauncherRun::MakeFolders() {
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
    if (m_options.opener == Opener::kRecording) {
        const std::string opener = m_root + "/bin/xdg-open";
        std::ofstream(opener, std::ios::binary) << kRecorder;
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
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (changes.count(entry.substr(0, entry.find('='))) == 0) env.push_back(entry);
    }
    for (const auto& [name, value] : changes) {
        if (value) env.push_back(name + "=" + *value);
    }
    std::vector<char*> envp = Pointers(env);
    std::vector<std::string> args = {m_folder + "/start"};
    std::vector<char*> argv = Pointers(args);
    const std::string cwd = m_options.fromOtherFolder ? m_root + "/elsewhere" : m_folder;
    const int err =
        open((m_root + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    m_pid = fork();
    if (m_pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(126);
        dup2(null, 0);
        dup2(null, 1);
        dup2(err, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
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
    return m_server.MovePointer(m_originX + x, m_originY + y);
}

bool LauncherRun::Press(int button) {
    return m_server.Button(button, true);
}

bool LauncherRun::Release(int button) {
    return m_server.Button(button, false);
}

bool LauncherRun::Running() {
    return m_pid > 0 && !WaitForExit(Millis(0));
}

std::optional<int> LauncherRun::WaitForExit(Millis timeout) {
    if (!m_exitCode && m_pid > 0) m_exitCode = Reap(m_pid, timeout);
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
        for (int n = std::stoi(line); n > 0 && std::getline(lines, line); --n) call.push_back(line);
        calls.push_back(call);
    }
    return calls;
}

}  // namespace launcher_test
