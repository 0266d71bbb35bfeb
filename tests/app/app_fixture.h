#pragma once
// One application object with a loaded world for the whole test process (the
// texture manager is process-wide), driven screen by screen without a window
// or sounds. Each test runs in a fresh copy of the game folder, made of links
// to the generated content, so that the save files it writes stay its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/cc_game_app.h"
#include "drawing/gl_test_context.h"
#include "engine/texture_manager.h"
#include "support/game_folder.h"
#include "support/shared_game.h"
#include "world/cc_game_world.h"
#include "world/game_random.h"

namespace apptest {

inline CCGameApp* SharedApp(std::string* why) {
    return qvtest::SharedGameApp(why);
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        m_app = SharedApp(&why);
        ASSERT_NE(m_app, nullptr) << why;
        m_folder = std::make_unique<qvtest::ScratchGameFolder>(QV_GAME_DIR);
        m_dir = m_folder->Path();
        ASSERT_FALSE(m_dir.empty());
        ResetApp();
    }
    void TearDown() override { m_folder.reset(); }

    // A new program start as far as the screens can tell, on mission 0.
    void ResetApp() {
        CCGameApp& app = *m_app;
        CCGameWorld& world = *app.m_world;
        for (int& flag : world.m_flags) flag = 0;
        world.m_flags[WF_FAILED_SOUND_PENDING] = 1;
        world.m_mission = 0;
        world.m_difficulty = 0;
        world.m_unlockedMissions = 0;
        app.m_mouseDown = app.m_mousePressed = app.m_mouseClicked = 0;
        app.m_screenTimer = 0.0f;
        app.m_helpPage = app.m_helpFrame = 0;
        app.ResetLevel();
        app.m_screenState = SCREEN_MAIN_MENU;
    }

    CCGameWorld& World() { return *m_app->m_world; }
    int& Flag(int flag) { return World().m_flags[flag]; }

    // A whole click at a centred point as the screens see it: the press
    // frame, then the click frame, each followed by one update.
    void ClickAt(float x, float y, float dt = 0.016f) {
        Press(x, y, dt);
        Release(dt);
    }
    void Press(float x, float y, float dt = 0.016f) {
        m_app->ReadMouse(static_cast<int>(x) + qvtest::kScreenWidth / 2,
                         qvtest::kScreenHeight / 2 - static_cast<int>(y), true);
        Update(dt);
    }
    void Release(float dt = 0.016f) {
        m_app->ReadMouse(static_cast<int>(m_app->m_cursorX) + qvtest::kScreenWidth / 2,
                         qvtest::kScreenHeight / 2 - static_cast<int>(m_app->m_cursorY), false);
        Update(dt);
    }
    // One update of the current screen, in milliseconds as the frame loop
    // hands them over.
    void Update(float dt) { m_app->Update(static_cast<DWORD>(dt * 1000.0f + 0.5f)); }

    static void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

    CCGameApp* m_app = nullptr;
    std::unique_ptr<qvtest::ScratchGameFolder> m_folder;
    std::string m_dir;
};

}  // namespace apptest
