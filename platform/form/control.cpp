/*
 * Ties each control's lifetime to its form: construction registers the control with its owner and
 * destruction unregisters it, so the form must outlive its controls. Show and Hide ask for a
 * repaint only when visibility actually changes. Pictures paint by stretching their bitmap over
 * their bounds; labels draw their caption at the top of the box, centred horizontally when asked.
 */
#include "platform/form/control.h"

#include <utility>

#include "platform/form/form.h"

namespace form {

Control::Control(Form& owner, Rect bounds) : m_owner(owner), m_bounds(bounds) {
    m_owner.Add(*this);
}

Control::~Control() {
    m_owner.Remove(*this);
}

void Control::Show() {
    if (!m_visible) m_owner.Invalidate();
    m_visible = true;
}

void Control::Hide() {
    if (m_visible) m_owner.Invalidate();
    m_visible = false;
}

Picture::Picture(Form& owner, Rect bounds, Bitmap bitmap, bool transparent)
    : Control(owner, bounds), m_bitmap(std::move(bitmap)), m_transparent(transparent) {}

void Picture::Paint(Canvas& canvas) const {
    canvas.StretchDraw(Bounds(), m_bitmap, m_transparent);
}

Label::Label(Form& owner, Rect bounds, std::string caption, std::optional<Font> font, Colour colour,
             Alignment alignment)
    : Control(owner, bounds),
      m_caption(std::move(caption)),
      m_font(std::move(font)),
      m_colour(colour),
      m_alignment(alignment) {}

void Label::Paint(Canvas& canvas) const {
    if (!m_font) return;
    const Rect& box = Bounds();
    int x = box.left;
    if (m_alignment == Alignment::kCentre) {
        // Centring uses integer division, and text wider than the box gets a negative offset and
        // is clipped on both sides.
        x += (box.width - m_font->TextWidth(m_caption)) / 2;
    }
    m_font->Draw(canvas, m_caption, x, box.top, m_colour, box);
}

}  // namespace form
