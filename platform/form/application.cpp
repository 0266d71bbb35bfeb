/*
 * Opens an SDL window for one form and runs a blocking event loop. Each SDL event becomes the
 * form's close, mouse-move, mouse-down or mouse-up call, and the cursor follows the form's answer
 * for the mouse position. Whenever the form reports itself invalid, it is repainted into an
 * in-memory canvas that is blitted to the window surface. The Application constructor checks for a
 * display, then starts SDL video and SDL_ttf, recording the first failure as text; the destructor
 * shuts down only what started.
 */
#include "platform/form/application.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "platform/form/canvas.h"
#include "platform/form/form.h"

namespace form {
namespace {

struct WindowCloser {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct CursorFreer {
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};

// The form's window: borderless, centred, the canvas shown in it as is.
class FormWindow {
public:
    // The window starts hidden so Run can paint and present the first picture before it appears; a
    // cursor that fails to be created stays null, and SetCursor skips it.
    FormWindow(const Form& form, std::string* error)
        : m_window(SDL_CreateWindow(form.Caption().c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, form.ClientWidth(), form.ClientHeight(),
                                    SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN)),
          m_arrow(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
          m_hand(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {
        if (!m_window && error) *error = std::string("cannot open the window: ") + SDL_GetError();
    }

    bool Ok() const { return m_window != nullptr; }
    void Show() { SDL_ShowWindow(m_window.get()); }

    // Wraps the canvas pixels in a temporary surface that uses them in place, with a pitch of
    // width*4 because each pixel is one 32-bit word, then blits it so SDL converts to the window's
    // own format.
    void Present(const Canvas& canvas) {
        SDL_Surface* target = SDL_GetWindowSurface(m_window.get());
        // Without a window surface this frame is dropped; the next exposure or repaint tries
        // again.
        if (!target) return;
        std::unique_ptr<SDL_Surface, SurfaceFreer> source(SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(canvas.Pixels()), canvas.Width(), canvas.Height(), 32,
            canvas.Width() * 4, SDL_PIXELFORMAT_RGB888));
        if (!source) return;
        SDL_BlitSurface(source.get(), nullptr, target, nullptr);
        SDL_UpdateWindowSurface(m_window.get());
    }

    void SetCursor(Cursor cursor) {
        SDL_Cursor* wanted = cursor == Cursor::kHandPoint ? m_hand.get() : m_arrow.get();
        // Setting the cursor only when it changes avoids resetting it on every mouse-move event.
        if (wanted && wanted != SDL_GetCursor()) SDL_SetCursor(wanted);
    }

private:
    std::unique_ptr<SDL_Window, WindowCloser> m_window;
    std::unique_ptr<SDL_Cursor, CursorFreer> m_arrow;
    std::unique_ptr<SDL_Cursor, CursorFreer> m_hand;
};

// Modifier keys and held buttons are read from SDL's current state at handling time, not from the
// event being handled.
ShiftState CurrentShift() {
    ShiftState s;
    const SDL_Keymod mod = SDL_GetModState();
    s.shift = (mod & KMOD_SHIFT) != 0;
    s.ctrl = (mod & KMOD_CTRL) != 0;
    s.alt = (mod & KMOD_ALT) != 0;
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    s.left = (buttons & SDL_BUTTON_LMASK) != 0;
    s.right = (buttons & SDL_BUTTON_RMASK) != 0;
    s.middle = (buttons & SDL_BUTTON_MMASK) != 0;
    return s;
}

// Only left, right and middle are mapped; for any other button it returns false, and the caller
// drops the event.
bool ButtonOf(Uint8 sdlButton, MouseButton* button) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            *button = MouseButton::kLeft;
            return true;
        case SDL_BUTTON_RIGHT:
            *button = MouseButton::kRight;
            return true;
        case SDL_BUTTON_MIDDLE:
            *button = MouseButton::kMiddle;
            return true;
        default:
            return false;
    }
}

// Hands one event to the form; true when the window must be shown again.
bool Dispatch(const SDL_Event& event, Form& form, FormWindow& window) {
    // Initialised so the variable has a defined value when ButtonOf leaves it untouched.
    MouseButton button{};
    switch (event.type) {
        case SDL_QUIT:
            // Run checks Closed() before waiting again, so the loop ends after this event.
            form.Close();
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) form.Close();
            // Exposed or resized means the window contents must be shown again, so the same canvas
            // is presented; a close request returns false.
            return event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        case SDL_MOUSEMOTION:
            form.MouseMove(event.motion.x, event.motion.y, CurrentShift());
            // The cursor is updated on every motion from the form's answer for that point, after
            // the form has handled the move.
            window.SetCursor(form.CursorAt(event.motion.x, event.motion.y));
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (ButtonOf(event.button.button, &button)) {
                form.MouseDown(button, event.button.x, event.button.y, CurrentShift());
            }
            return false;
        case SDL_MOUSEBUTTONUP:
            if (ButtonOf(event.button.button, &button)) {
                form.MouseUp(button, event.button.x, event.button.y, CurrentShift());
            }
            return false;
        default:
            return false;
    }
}

// True only when the variable exists and is non-empty, so an empty DISPLAY counts as unset.
bool Set(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// The video drivers that show a window to a person.
bool OnScreen(const char* driver) {
    // A null driver name becomes empty and so counts as off-screen.
    const std::string name = driver ? driver : "";
    return name == "x11" || name == "wayland" || name == "KMSDRM";
}

}  // namespace

Application::Application() {
    // A click that raises the window is a click on the form as well.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // An explicit SDL_VIDEODRIVER skips both the environment check and the on-screen driver check
    // below, so a headless driver can still be chosen on purpose.
    const bool chosenDriver = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!chosenDriver && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        m_error =
            "cannot open a window: no display available (neither DISPLAY nor "
            "WAYLAND_DISPLAY is set)";
        return;
    }
    // Each stage sets its flag only on success, so the destructor undoes exactly what started;
    // m_ok stays false after any early return.
    m_video = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (!m_video) {
        m_error =
            std::string("cannot open a window: no display available (") + SDL_GetError() + ")";
        return;
    }
    // Without a desktop SDL falls back on a window nobody sees, and the
    // launcher would wait for a click that can never come.
    if (!chosenDriver && !OnScreen(SDL_GetCurrentVideoDriver())) {
        m_error = std::string(
                      "cannot open a window: no display available (no X11 or Wayland "
                      "display; SDL offers only \"") +
                  SDL_GetCurrentVideoDriver() + "\")";
        return;
    }
    m_fonts = TTF_Init() == 0;
    if (!m_fonts) {
        m_error = std::string("cannot start the font system: ") + TTF_GetError();
        return;
    }
    m_ok = true;
}

Application::~Application() {
    // Fonts shut down before video, the reverse of start-up order.
    if (m_fonts) TTF_Quit();
    if (m_video) SDL_Quit();
}

// Paints once and takes the pending invalid flag, so the first event does not repaint the same
// picture. It presents the canvas before and after showing the window. Each event is then
// dispatched, the form is repainted if it invalidated itself, and the canvas is presented when
// either step asked for it.
bool Application::Run(Form& form, std::string* error) {
    FormWindow window(form, error);
    if (!window.Ok()) return false;
    Canvas canvas(form.ClientWidth(), form.ClientHeight());
    form.Paint(canvas);
    form.TakeInvalid();
    window.Present(canvas);
    window.Show();
    window.Present(canvas);
    while (!form.Closed()) {
        SDL_Event event;
        // SDL_WaitEvent blocks with no timeout and returns 0 only on error, which ends Run with
        // SDL's message.
        if (!SDL_WaitEvent(&event)) {
            if (error) *error = std::string("lost the display: ") + SDL_GetError();
            return false;
        }
        bool present = Dispatch(event, form, window);
        if (form.TakeInvalid()) {
            form.Paint(canvas);
            present = true;
        }
        // A form that closed during this event is not presented again.
        if (present && !form.Closed()) window.Present(canvas);
    }
    return true;
}

}  // namespace form
