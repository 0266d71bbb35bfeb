#pragma once
// The world as the loading screen leaves it, built once per test process from
// the default content of the game folder (the working directory of the tests)
// on a real GL context, because the atlases' pictures become textures. The
// texture manager is process-wide, so tests share this one world and leave it
// as they found it; nothing else in the process may load a second one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "drawing/gl_test_context.h"
#include "world/cc_game_world.h"
#include "world/game_random.h"

namespace qvtest {

// Null when the world could not be built; `why` then says what went wrong.
inline CCGameWorld* LoadedWorld(std::string* why = nullptr) {
    static std::string failure;
    static const std::unique_ptr<CCGameWorld> world = []() -> std::unique_ptr<CCGameWorld> {
        failure = EnsureGLContext();
        if (!failure.empty()) return nullptr;
        // The generated pad grids take the first draws of the run.
        ResetGameRandForTests();
        auto made = std::make_unique<CCGameWorld>();
        if (!made->LoadAll()) {
            failure = "LoadAll failed with the default content (see the [world] lines)";
            return nullptr;
        }
        return made;
    }();
    if (why != nullptr) *why = failure;
    return world.get();
}

class LoadedWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        m_world = LoadedWorld(&why);
        ASSERT_NE(m_world, nullptr) << why;
    }

    CCGameWorld& World() { return *m_world; }

    CCGameWorld* m_world = nullptr;
};

}  // namespace qvtest
