#include "mouse_driver.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

// Far more than any client area: the cursor ends in the corner from anywhere.
constexpr int kHomeMotion = 20000;

// X stamps events in milliseconds, and SDL drops a raw motion equal to the
// one before it with the same stamp; injections are kept that far apart. The
// game clamps its cursor after every single motion, so a home and the move
// after it may reach the game in one poll; waiting for the game to see an
// injection is the caller's business (it knows the game's frames).
constexpr auto kDistinctStamp = std::chrono::milliseconds(2);

}  // namespace

MouseDriver::MouseDriver(std::string display, int width, int height)
    : m_display(std::move(display)), m_width(width), m_height(height) {}

bool MouseDriver::Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    }
    env.push_back("DISPLAY=" + m_display);
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::vector<std::string> args = {"xdotool"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);

    std::this_thread::sleep_until(m_lastInjection + kDistinctStamp);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    m_lastInjection = std::chrono::steady_clock::now();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool MouseDriver::MoveBy(int dx, int dy) {
    if (dx == 0 && dy == 0) return true;
    // "--" keeps a negative motion from reading as an option.
    return Xdotool({"mousemove_relative", "--", std::to_string(dx), std::to_string(dy)});
}

bool MouseDriver::Home() {
    if (!MoveBy(-kHomeMotion, -kHomeMotion)) return false;
    m_homed = true;
    m_clientX = 0;
    m_clientY = 0;
    return true;
}

bool MouseDriver::MoveTo(int x, int y) {
    if (!m_homed && !Home()) return false;
    int targetX = std::clamp(ToClientX(x), 0, m_width);
    int targetY = std::clamp(ToClientY(y), 0, m_height);
    if (!MoveBy(targetX - m_clientX, targetY - m_clientY)) return false;
    m_clientX = targetX;
    m_clientY = targetY;
    return true;
}

bool MouseDriver::Click() {
    return Xdotool({"click", "1"});
}

bool MouseDriver::ClickAt(int x, int y) {
    return MoveTo(x, y) && Click();
}

}  // namespace e2e
