// The game's framework and input devices without the game: a GLApplication
// that creates the input manager in its Initialize, polls it in every Update
// and prints to stdout what the mouse reports:
//   ready <width> <height>   once the devices exist (the client size)
//   cursor <x> <y>           whenever the cursor moves, in centred
//                            coordinates (x right, y up)
//   press <x> <y>            for every poll that held a left press
// It ends when its window is closed (or SIGTERM) or after QV_PROBE_SECONDS
// (default 120).
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/gl_application.h"
#include "engine/input_manager.h"

namespace {

class InputProbe : public GLApplication {
public:
    InputProbe() : GLApplication("OpenGL") {
        const char* limit = std::getenv("QV_PROBE_SECONDS");
        m_limitMs = (limit ? static_cast<DWORD>(std::atoi(limit)) : 120) * 1000;
    }

    bool Initialize() override {
        m_input = std::make_unique<CInputManager>();
        m_input->Create(m_window.GetHWnd(), nullptr, INPUT_DEVICE_KEYBOARD | INPUT_DEVICE_MOUSE);
        if (!m_input->GetMouse()) return false;
        m_width = m_window.GetWidth();
        m_height = m_window.GetHeight();
        m_last = m_input->GetMouse()->GetPosition();
        std::printf("ready %d %d\n", m_width, m_height);
        std::fflush(stdout);
        return true;
    }
    void Deinitialize() override { m_input.reset(); }

    void Update(DWORD elapsedMs) override {
        m_input->Update();
        CMouse* mouse = m_input->GetMouse();
        CIntPoint p = mouse->GetPosition();
        const int x = p.x - m_width / 2;
        const int y = m_height / 2 - p.y;
        if (p.x != m_last.x || p.y != m_last.y) std::printf("cursor %d %d\n", x, y);
        if (mouse->LeftButtonPressed()) std::printf("press %d %d\n", x, y);
        std::fflush(stdout);
        m_last = p;
        m_runMs += elapsedMs;
        if (m_runMs > m_limitMs) Terminate();
    }
    void ProcessInput(int) override {}
    void Draw() override {}
    void Reshape(int, int) override {}

private:
    std::unique_ptr<CInputManager> m_input;
    int m_width = 0;
    int m_height = 0;
    CIntPoint m_last;
    DWORD m_runMs = 0;
    DWORD m_limitMs = 0;
};

}  // namespace

int main() {
    InputProbe probe;
    return probe.Run(nullptr, nullptr, nullptr, 0);
}
