#pragma once
// Drives the game's mouse from outside, through the X server the game runs
// on: relative motion and button clicks injected with xdotool, the only input
// that reaches a window holding the mouse in relative mode (absolute moves do
// nothing there). Points are in the game's centred coordinates: x to the
// right, y up, origin at the centre of the client area.
#include <chrono>
#include <string>
#include <vector>

namespace e2e {

class MouseDriver {
public:
    // `display` such as ":99"; the game's client area in pixels.
    MouseDriver(std::string display, int width = 1024, int height = 768);

    // Pushes the cursor into the top-left corner with one large motion (the
    // game clamps it there), so that later moves start from a known place.
    bool Home();
    // Moves the game's cursor to (x, y); homes first when the place is not
    // yet known. Points outside the client area end on its edge.
    bool MoveTo(int x, int y);
    // Presses and releases the left button where the cursor is.
    bool Click();
    bool ClickAt(int x, int y);

    // Where the driver believes the cursor is, in client pixels (y down).
    int ClientX() const { return m_clientX; }
    int ClientY() const { return m_clientY; }
    // Centred to client pixels and back, as the game converts them.
    int ToClientX(int x) const { return x + m_width / 2; }
    int ToClientY(int y) const { return m_height / 2 - y; }

private:
    bool MoveBy(int dx, int dy);
    bool Xdotool(const std::vector<std::string>& arguments);

    std::string m_display;
    int m_width;
    int m_height;
    bool m_homed = false;
    int m_clientX = 0;
    int m_clientY = 0;
    std::chrono::steady_clock::time_point m_lastInjection;
};

}  // namespace e2e
