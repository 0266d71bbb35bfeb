#pragma once
// The small vocabulary of the launcher's form layer: rectangles, colours,
// mouse buttons, the shift state and the event handler types.
#include <cstdint>
#include <functional>

namespace form {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool Contains(int x, int y) const {
        return x >= left && y >= top && x < left + width && y < top + height;
    }
};

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Colour& o) const { return !(*this == o); }
};

enum class MouseButton { kLeft, kRight, kMiddle };

// Keys and mouse buttons held while an event happens.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool left = false;
    bool right = false;
    bool middle = false;
};

enum class Cursor { kDefault, kHandPoint };

class Control;

// Positions are in the control's own pixels (0, 0 is its top-left corner).
using MouseMoveEvent = std::function<void(Control& sender, ShiftState shift, int x, int y)>;
using MouseEvent =
    std::function<void(Control& sender, MouseButton button, ShiftState shift, int x, int y)>;
using NotifyEvent = std::function<void(Control& sender)>;

}  // namespace form
