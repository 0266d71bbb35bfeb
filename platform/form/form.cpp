/*
 * Keeps the controls made on a form, paints them over the form's colour and routes mouse events to
 * them. Controls join and leave through Add and Remove, which only Control can call, and are kept
 * in creation order: later ones paint over earlier ones, and ControlAt searches from the end. A
 * button press picks a capture control, and Target returns it for every event until all bits in
 * m_buttonsDown are clear. Handlers receive positions relative to the control's top-left corner.
 * Invalidate raises a flag that TakeInvalid reads and clears in one step.
 */
#include "platform/form/form.h"

#include <algorithm>
#include <utility>

#include "platform/form/control.h"

namespace form {
namespace {

// Each button gets its own bit by enum value: kLeft 1, kRight 2, kMiddle 4.
unsigned Bit(MouseButton button) {
    return 1u << static_cast<unsigned>(button);
}

}  // namespace

Form::Form(std::string caption, int clientWidth, int clientHeight, Colour colour)
    : m_caption(std::move(caption)),
      m_clientWidth(clientWidth),
      m_clientHeight(clientHeight),
      m_colour(colour) {}

void Form::Add(Control& control) {
    m_controls.push_back(&control);
    Invalidate();
}

void Form::Remove(Control& control) {
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), &control), m_controls.end());
    // Dropping the capture stops Target from returning a control no longer in the list;
    // m_buttonsDown is left as it is.
    if (m_capture == &control) m_capture = nullptr;
}

void Form::Paint(Canvas& canvas) const {
    canvas.Fill(m_colour);
    for (const Control* control : m_controls) {
        if (control->Visible()) control->Paint(canvas);
    }
}

bool Form::TakeInvalid() {
    return std::exchange(m_invalid, false);
}

Control* Form::ControlAt(int x, int y) const {
    // Walking backwards finds the last-added control first, which is the one painted on top where
    // controls overlap.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        if ((*it)->Visible() && (*it)->Bounds().Contains(x, y)) return *it;
    }
    return nullptr;
}

Control* Form::Target(int x, int y) const {
    return m_capture ? m_capture : ControlAt(x, y);
}

void Form::MouseMove(int x, int y, ShiftState shift) {
    Control* target = Target(x, y);
    if (target && target->OnMouseMove) {
        const Rect& b = target->Bounds();
        target->OnMouseMove(*target, shift, x - b.left, y - b.top);
    }
}

void Form::MouseDown(MouseButton button, int x, int y, ShiftState shift) {
    Control* target = Target(x, y);
    // The bit is recorded before the early return, so a press that lands on no control still
    // counts as down when MouseUp checks wasDown.
    m_buttonsDown |= Bit(button);
    if (!target) return;
    // Only the first button of a press sequence picks the capture; resetting m_leftPressed stops a
    // left press left over from an earlier capture from producing a click here.
    if (!m_capture) {
        m_capture = target;
        m_leftPressed = false;
    }
    if (button == MouseButton::kLeft) m_leftPressed = true;
    if (target->OnMouseDown) {
        const Rect& b = target->Bounds();
        target->OnMouseDown(*target, button, shift, x - b.left, y - b.top);
    }
}

void Form::MouseUp(MouseButton button, int x, int y, ShiftState shift) {
    Control* target = Target(x, y);
    const bool wasDown = (m_buttonsDown & Bit(button)) != 0;
    m_buttonsDown &= ~Bit(button);
    // The capture ends only after the last button comes up, but target was resolved above, so this
    // final release still goes to the captured control.
    if (m_buttonsDown == 0) m_capture = nullptr;
    if (!target || !wasDown) return;
    const Rect& b = target->Bounds();
    if (button == MouseButton::kLeft && m_leftPressed) {
        m_leftPressed = false;
        // Contains excludes the far edges: for a control at left 10 and width 20, a release at x
        // 29 clicks and one at x 30 does not.
        if (b.Contains(x, y) && target->OnClick) target->OnClick(*target);
    }
    if (target->OnMouseUp) target->OnMouseUp(*target, button, shift, x - b.left, y - b.top);
}

// Uses ControlAt directly, not Target, so the cursor follows whatever is under the mouse even
// while another control holds the capture.
Cursor Form::CursorAt(int x, int y) const {
    const Control* control = ControlAt(x, y);
    return control ? control->MouseCursor() : Cursor::kDefault;
}

}  // namespace form
