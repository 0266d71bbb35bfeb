#pragma once
// The controls of a form: pictures and labels. Each control belongs to the
// form it was made with, which paints the controls in the order they were
// made (a later one over an earlier one) and hands each mouse event to the
// topmost visible control under the mouse.
#include <optional>
#include <string>

#include "platform/form/bitmap.h"
#include "platform/form/canvas.h"
#include "platform/form/font.h"
#include "platform/form/form_types.h"

namespace form {

class Form;

class Control {
public:
    Control(Form& owner, Rect bounds);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const Rect& Bounds() const { return m_bounds; }
    bool Visible() const { return m_visible; }
    void Show();
    void Hide();
    Cursor MouseCursor() const { return m_cursor; }
    void SetMouseCursor(Cursor cursor) { m_cursor = cursor; }

    virtual void Paint(Canvas& canvas) const = 0;

    MouseMoveEvent OnMouseMove;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    // A left-button press and release on this control.
    NotifyEvent OnClick;

private:
    Form& m_owner;
    Rect m_bounds;
    bool m_visible = true;
    Cursor m_cursor = Cursor::kDefault;
};

// A bitmap stretched to the control. A transparent picture leaves out the
// pixels of its bitmap's lower-left colour.
class Picture : public Control {
public:
    Picture(Form& owner, Rect bounds, Bitmap bitmap, bool transparent);
    void Paint(Canvas& canvas) const override;

private:
    Bitmap m_bitmap;
    bool m_transparent;
};

enum class Alignment { kLeft, kCentre };

// One line of text on a transparent background, clipped to the control. A
// label without its font draws nothing but still takes mouse events.
class Label : public Control {
public:
    Label(Form& owner, Rect bounds, std::string caption, std::optional<Font> font, Colour colour,
          Alignment alignment);
    void Paint(Canvas& canvas) const override;
    const std::string& Caption() const { return m_caption; }

private:
    std::string m_caption;
    std::optional<Font> m_font;
    Colour m_colour;
    Alignment m_alignment;
};

}  // namespace form
