#pragma once
// A borderless form: its caption, client size and colour, and the controls
// made on it. It paints them and routes the mouse to them:
// - an event goes to the topmost visible control under the mouse; a hidden
//   control neither draws nor takes events;
// - a control that takes a button press keeps every mouse event until the
//   last button comes up (even if it hides itself meanwhile), as a window
//   holds the mouse while a button is down;
// - a click is a left-button press and release on the same control, the
//   release inside its bounds; the click runs before the release's handler.
#include <string>
#include <vector>

#include "platform/form/canvas.h"
#include "platform/form/form_types.h"

namespace form {

class Control;

class Form {
public:
    Form(std::string caption, int clientWidth, int clientHeight, Colour colour);
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Caption() const { return m_caption; }
    int ClientWidth() const { return m_clientWidth; }
    int ClientHeight() const { return m_clientHeight; }

    // Ends the form's message loop once the running handler returns.
    void Close() { m_closed = true; }
    bool Closed() const { return m_closed; }

    void Paint(Canvas& canvas) const;
    // True once after anything changed that needs painting.
    bool TakeInvalid();
    void Invalidate() { m_invalid = true; }

    // Mouse input at client position (x, y).
    void MouseMove(int x, int y, ShiftState shift);
    void MouseDown(MouseButton button, int x, int y, ShiftState shift);
    void MouseUp(MouseButton button, int x, int y, ShiftState shift);
    // The cursor to show with the mouse at (x, y).
    Cursor CursorAt(int x, int y) const;

private:
    friend class Control;
    void Add(Control& control);
    void Remove(Control& control);
    Control* ControlAt(int x, int y) const;
    // The control that gets a mouse event at (x, y).
    Control* Target(int x, int y) const;

    std::string m_caption;
    int m_clientWidth;
    int m_clientHeight;
    Colour m_colour;
    std::vector<Control*> m_controls;  // in the order they were made
    Control* m_capture = nullptr;
    unsigned m_buttonsDown = 0;  // one bit per MouseButton
    bool m_leftPressed = false;  // the capture took a left-button press
    bool m_closed = false;
    bool m_invalid = true;
};

}  // namespace form
