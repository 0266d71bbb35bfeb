#pragma once
// A private Xvfb server for the tests that run a real program in a real
// window: one screen of a given size, a connection to it, screenshots of the
// whole screen, and the pointer moved and pressed as a user's would be
// (XTest). The server ends with the object.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace qvtest {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const Rgb& other) const { return !(*this == other); }
};
std::string ToString(const Rgb& colour);

// RGB pixels, rows from the top.
class Image {
public:
    Image() = default;
    Image(int width, int height) : m_width(width), m_height(height), m_rgb(width * height * 3) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Black outside the image.
    Rgb At(int x, int y) const;
    void Set(int x, int y, Rgb colour);
    // True when every pixel of the rectangle has `colour`.
    bool IsUniform(int x, int y, int width, int height, Rgb colour) const;

    bool SavePng(const std::string& path) const;
    static std::optional<Image> LoadPng(const std::string& path);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgb;
};

class XServer {
public:
    // Null when the server does not start (the reason goes to *error).
    // `arguments` go on the server's command line after the screen's.
    static std::unique_ptr<XServer> Start(int width, int height, std::string* error,
                                          const std::vector<std::string>& arguments = {});
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The DISPLAY value, such as ":12".
    const std::string& Name() const { return m_name; }
    Display* Connection() const { return m_display; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The whole screen as it is now.
    std::optional<Image> Screenshot() const;

    // Real pointer events, in screen pixels.
    bool MovePointer(int x, int y);
    bool Button(int button, bool down);
    // Gives the input focus to a window, as a desktop gives it to a new one.
    bool Focus(unsigned long window);
    // A key of the keyboard (an X keysym such as XK_Return) pressed or let
    // go, going to the window that has the input focus.
    bool Key(unsigned long keysym, bool down);
    bool PointerAt(int* x, int* y) const;

private:
    XServer() = default;

    pid_t m_pid = -1;
    std::string m_name;
    Display* m_display = nullptr;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace qvtest
