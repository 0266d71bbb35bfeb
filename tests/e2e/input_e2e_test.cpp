// Real X input into the real platform layer: motion and clicks injected into
// the X server with xdotool reach the emulated mouse of a window that holds it
// in relative mode. The program driven is the input probe (the game's
// framework and input manager, printing what the mouse reports), started on
// the harness's own X server from the test programs' folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "harness.h"
#include "mouse_driver.h"

extern char** environ;

namespace {

using e2e::Millis;
namespace fs = std::filesystem;

// The probe with its stdout in a file of its own folder.
class Probe {
public:
    explicit Probe(const std::string& display) {
        char pattern[] = "/tmp/qv-input-e2e-XXXXXX";
        if (mkdtemp(pattern)) m_folder = pattern;
        m_output = m_folder + "/stdout.txt";
        m_display = display;
    }
    ~Probe() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            for (int i = 0; i < 200 && waitpid(m_pid, nullptr, WNOHANG) == 0; ++i) {
                std::this_thread::sleep_for(Millis(10));
            }
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        std::error_code ignored;
        if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
    }

    bool Start(std::string* error) {
        const std::string program = QV_INPUT_PROBE;
        if (m_folder.empty() || !fs::exists(program)) {
            *error = "no probe at " + program + " (build the target qv_input_probe)";
            return false;
        }
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('='));
            if (name != "DISPLAY" && name != "SDL_VIDEODRIVER" && name != "WAYLAND_DISPLAY") {
                env.push_back(entry);
            }
        }
        for (const char* extra : {"MESA_SHADER_CACHE_DISABLE=true", "QUORVANE_UNATTENDED=1",
                                  "SDL_AUDIODRIVER=dummy", "QV_PROBE_SECONDS=120"}) {
            env.emplace_back(extra);
        }
        env.push_back("DISPLAY=" + m_display);
        std::vector<char*> envp;
        for (auto& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        std::string arg0 = program;
        char* argv[] = {arg0.data(), nullptr};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, m_output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (m_folder + "/stderr.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int result = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (result != 0) {
            m_pid = -1;
            *error = "cannot start the probe";
            return false;
        }
        return true;
    }

    std::string Output() const {
        std::ifstream in(m_output);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Stderr() const {
        std::ifstream in(m_folder + "/stderr.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Waits for the line, counting only what came after the last WaitFor.
    bool WaitFor(const std::string& line, Millis timeout = e2e::kStepDeadline) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            std::string out = Output();
            auto at = out.find(line + "\n", m_seen);
            if (at != std::string::npos) {
                m_seen = at + line.size() + 1;
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(Millis(10));
        }
    }

private:
    std::string m_folder;
    std::string m_output;
    std::string m_display;
    pid_t m_pid = -1;
    std::size_t m_seen = 0;
};

std::string Line(const char* what, int x, int y) {
    return std::string(what) + " " + std::to_string(x) + " " + std::to_string(y);
}

TEST(InputE2E, InjectedMotionAndClicksReachTheMouseInRelativeMode) {
    std::string error;
    auto server = e2e::XServer::Start(1280, 1024, &error);  // 5:4: a 1024 x 768 client
    ASSERT_TRUE(server) << error;
    Probe probe(server->Name());
    ASSERT_TRUE(probe.Start(&error)) << error;
    ASSERT_TRUE(probe.WaitFor("ready 1024 768", e2e::kStartDeadline))
        << probe.Output() << probe.Stderr();

    // Motion counts once the window has the focus and holds the mouse, a
    // moment after "ready"; until the probe reports the corner, homing again
    // is harmless (the corner is the corner from anywhere).
    e2e::MouseDriver mouse(server->Name(), 1024, 768);
    ASSERT_TRUE(e2e::WaitUntil([&] {
        return mouse.Home() && probe.WaitFor(Line("cursor", -512, 384), Millis(250));
    })) << probe.Output()
        << probe.Stderr();

    struct Point {
        int x, y;    // asked for
        int ex, ey;  // where the game's cursor ends
    };
    const Point points[] = {
        {0, 0, 0, 0},           {100, -50, 100, -50},   {-300, 200, -300, 200},
        {511, -383, 511, -383}, {-512, 384, -512, 384}, {3000, -3000, 512, -384},
        {1, 1, 1, 1},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(Line("point", p.x, p.y));
        ASSERT_TRUE(mouse.MoveTo(p.x, p.y));
        EXPECT_TRUE(probe.WaitFor(Line("cursor", p.ex, p.ey))) << probe.Output();
        ASSERT_TRUE(mouse.Click());
        // Press and release arrive within one poll: the press still counts.
        EXPECT_TRUE(probe.WaitFor(Line("press", p.ex, p.ey))) << probe.Output();
    }
    // A second home from anywhere lands in the corner again.
    ASSERT_TRUE(mouse.Home());
    EXPECT_TRUE(probe.WaitFor(Line("cursor", -512, 384))) << probe.Output();
    ASSERT_TRUE(mouse.ClickAt(-200, -100));
    EXPECT_TRUE(probe.WaitFor(Line("press", -200, -100))) << probe.Output();
}

}  // namespace
