#pragma once
// The launcher's application object: it starts the video and font systems,
// shows one form as the main form in a borderless window centred on the
// screen, and runs the message loop until that form closes.
#include <string>

namespace form {

class Form;

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // False when there is no display (or no font system); Error() says why.
    bool Ok() const { return m_ok; }
    const std::string& Error() const { return m_error; }

    // Shows `form` and runs its messages until it closes. False, with
    // *error, when the window cannot be made.
    bool Run(Form& form, std::string* error);

private:
    bool m_video = false;
    bool m_fonts = false;
    bool m_ok = false;
    std::string m_error;
};

}  // namespace form
