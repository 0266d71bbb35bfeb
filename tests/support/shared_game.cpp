#include "support/shared_game.h"

#include <memory>

#include "app/cc_game_app.h"
#include "drawing/gl_test_context.h"
#include "engine/texture_manager.h"
#include "world/cc_game_world.h"
#include "world/game_random.h"

namespace qvtest {

CCGameApp* SharedGameApp(std::string* why) {
    static std::string failure;
    static CCGameApp* app = []() -> CCGameApp* {
        failure = EnsureGLContext();
        if (!failure.empty()) return nullptr;
        ResetGameRandForTests();
        // The world's pictures release their textures when it goes at exit, so
        // the texture manager must outlive the application made after it.
        CCTextureManager::GetInstance();
        static CCGameApp made("OpenGL");
        made.m_world = std::make_unique<CCGameWorld>();
        made.Reshape(kScreenWidth, kScreenHeight);
        if (!made.m_world->LoadAll()) {
            failure = "LoadAll failed with the default content";
            return nullptr;
        }
        made.m_world->m_gameMode = 1;
        return &made;
    }();
    *why = failure;
    return app;
}

}  // namespace qvtest
