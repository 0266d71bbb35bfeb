/*
 * Runs a private Xvfb server as a child process and drives it through Xlib. Start forks Xvfb,
 * reads its display number from a pipe, connects, and checks for XTest. The object then fakes
 * pointer, button and key input, sets focus, and copies the screen into an RGB Image that can be
 * checked region by region or saved and loaded as PNG. Each input call syncs before returning. The
 * destructor closes the connection and stops the server.
 */
#include "support/x_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "support/child_process.h"

namespace qvtest {

namespace {

// Windows come and go under the test's feet; a request about one that has
// just gone must not end the test process.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

int MaskShift(unsigned long mask) {
    int shift = 0;
    // This counts trailing zero bits: a mask of 0xFF0000 gives 16, and a zero mask gives 0.
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

std::string ToString(const Rgb& colour) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", colour.r, colour.g, colour.b);
    return text;
}

Rgb Image::At(int x, int y) const {
    // Coordinates outside the image give a value-initialised Rgb instead of reading past the
    // buffer.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    // Rows are stored top to bottom at 3 bytes per pixel: in a 640-wide image, (2, 1) starts at
    // (1*640+2)*3 = 1926.
    const std::uint8_t* p = &m_rgb[(static_cast<size_t>(y) * m_width + x) * 3];
    return {p[0], p[1], p[2]};
}

void Image::Set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::uint8_t* p = &m_rgb[(static_cast<size_t>(y) * m_width + x) * 3];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
}

bool Image::IsUniform(int x, int y, int width, int height, Rgb colour) const {
    // A region reaching past any edge counts as not uniform, even if the part inside matches.
    if (x < 0 || y < 0 || x + width > m_width || y + height > m_height) return false;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            if (At(column, row) != colour) return false;
        }
    }
    return true;
}

bool Image::SavePng(const std::string& path) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGB;
    // A stride of 0 makes libpng read tightly packed rows of width*3 bytes, which is how m_rgb is
    // laid out.
    return png_image_write_to_file(&image, path.c_str(), 0, m_rgb.data(), 0, nullptr) != 0;
}

std::optional<Image> Image::LoadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // The format is set after the header is read so libpng converts whatever the file holds into
    // 8-bit RGB, in a buffer sized from the header.
    image.format = PNG_FORMAT_RGB;
    Image result(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, result.m_rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

std::unique_ptr<XServer> XServer::Start(int width, int height, std::string* error,
                                        const std::vector<std::string>& arguments) {
    int fds[2];
    // Both ends are close-on-exec; only the copy that dup2 places on the child's fd 1 survives
    // into Xvfb.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = "pipe failed";
        return nullptr;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // With -displayfd 1, Xvfb picks a free display and writes its number to fd 1, which is the
    // pipe. With -noreset, the server does not reset when its last client disconnects.
    std::vector<std::string> args = {"Xvfb", "-displayfd", "1", "-noreset", "-nolisten",
                                     "tcp",  "-screen",    "0", screen};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = Pointers(args);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 2);
        execvp("Xvfb", argv.data());
        // Exits with 127 if Xvfb cannot be run, without running the parent's exit handlers in the
        // forked copy.
        _exit(127);
    }
    // The parent drops its write end so a read sees end-of-file if Xvfb exits without writing.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        *error = "fork failed";
        return nullptr;
    }
    std::unique_ptr<XServer> server(new XServer());
    server->m_pid = pid;
    server->m_width = width;
    server->m_height = height;
    // The server writes its display number once it listens.
    std::string number;
    WaitUntil(
        [&] {
            pollfd waiting{fds[0], POLLIN, 0};
            if (poll(&waiting, 1, 50) > 0) {
                char chunk[32];
                const ssize_t got = read(fds[0], chunk, sizeof chunk);
                // End-of-file or a read error ends the wait; the check below then finds no
                // complete line.
                if (got <= 0) return true;
                number.append(chunk, static_cast<size_t>(got));
            }
            return number.find('\n') != std::string::npos;
        },
        Millis(20000), Millis(0));
    close(fds[0]);
    // Returning here destroys `server`, whose destructor stops the Xvfb child; the same holds for
    // the returns below.
    if (number.find('\n') == std::string::npos) {
        *error = "Xvfb did not report a display";
        return nullptr;
    }
    // Output such as "99\n" becomes the display name ":99".
    server->m_name = ":" + number.substr(0, number.find('\n'));
    // The handler applies to every Xlib connection in this process, not only this server's.
    XSetErrorHandler(&IgnoreXErrors);
    WaitUntil([&] { return (server->m_display = XOpenDisplay(server->m_name.c_str())) != nullptr; },
              Millis(10000), Millis(20));
    if (!server->m_display) {
        *error = "cannot connect to Xvfb at " + server->m_name;
        return nullptr;
    }
    int event = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(server->m_display, &event, &errorBase, &major, &minor)) {
        *error = "Xvfb has no XTest extension";
        return nullptr;
    }
    return server;
}

XServer::~XServer() {
    if (m_display) XCloseDisplay(m_display);
    Stop(m_pid, SIGTERM, Millis(5000));
}

std::optional<Image> XServer::Screenshot() const {
    XImage* shot =
        XGetImage(m_display, DefaultRootWindow(m_display), 0, 0, static_cast<unsigned>(m_width),
                  static_cast<unsigned>(m_height), AllPlanes, ZPixmap);
    if (!shot) return std::nullopt;
    Image image(m_width, m_height);
    // The shifts bring each masked channel down to the low byte.
    const int redShift = MaskShift(shot->red_mask);
    const int greenShift = MaskShift(shot->green_mask);
    const int blueShift = MaskShift(shot->blue_mask);
    // The usual 24-bit screen comes as 32-bit pixels, read directly; other
    // layouts go through Xlib's slower XGetPixel.
    constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    // Pixels are read as 32-bit words only when both their size and byte order match this machine;
    // any other layout is decoded by XGetPixel.
    const bool direct = kLittleEndian && shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst;
    for (int y = 0; y < m_height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(shot->data + y * shot->bytes_per_line);
        for (int x = 0; x < m_width; ++x) {
            const unsigned long pixel = direct ? row[x] : XGetPixel(shot, x, y);
            // Each channel is masked and shifted: with a red mask of 0xFF0000, pixel 0x336699
            // gives red 0x33.
            image.Set(x, y,
                      {static_cast<std::uint8_t>((pixel & shot->red_mask) >> redShift),
                       static_cast<std::uint8_t>((pixel & shot->green_mask) >> greenShift),
                       static_cast<std::uint8_t>((pixel & shot->blue_mask) >> blueShift)});
        }
    }
    XDestroyImage(shot);
    return image;
}

bool XServer::MovePointer(int x, int y) {
    const bool ok = XTestFakeMotionEvent(m_display, 0, x, y, CurrentTime) != 0;
    // XSync waits until the server has handled the event, so a screenshot taken afterwards already
    // reflects it.
    XSync(m_display, False);
    return ok;
}

bool XServer::Button(int button, bool down) {
    const bool ok = XTestFakeButtonEvent(m_display, static_cast<unsigned>(button),
                                         down ? True : False, CurrentTime) != 0;
    XSync(m_display, False);
    return ok;
}

bool XServer::Focus(unsigned long window) {
    // If the window goes away, focus reverts to the window under the pointer.
    const bool ok = XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime) != 0;
    XSync(m_display, False);
    return ok;
}

bool XServer::Key(unsigned long keysym, bool down) {
    // A keysym with no key on the server's keymap gives code 0; then no event is sent and the
    // result is false.
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    const bool ok =
        code != 0 && XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime) != 0;
    XSync(m_display, False);
    return ok;
}

bool XServer::PointerAt(int* x, int* y) const {
    Window root = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned mask = 0;
    // x and y receive root-window coordinates; the child-relative position and button mask are
    // discarded.
    return XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, x, y, &wx, &wy,
                         &mask) != 0;
}

}  // namespace qvtest
