#pragma once
// What the game benchmarks share: the game folder with the generated content,
// one application with a loaded world on a real GL context (the tests' own,
// tests/support), and the scenes they time. Save files that the play writes
// go to a scratch copy of the game folder (links to the content), never into
// the build's own.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/cc_game_app.h"
#include "enemies/cc_enemy_0_list.h"
#include "engine/texture_manager.h"
#include "tests/drawing/gl_test_context.h"
#include "tests/support/game_folder.h"
#include "tests/support/shared_game.h"
#include "towers/cc_pad_list.h"
#include "world/cc_game_world.h"
#include "world/game_random.h"

namespace qvbench {

namespace fs = std::filesystem;

// The game folder: the working directory when it holds the content, else
// build/game next to the folder of this binary.
inline fs::path GameFolder() {
    if (fs::exists("z.xml")) return fs::current_path();
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const fs::path game = exe.parent_path().parent_path() / "game";
    return fs::exists(game / "z.xml") ? game : fs::path();
}

inline bool EnterGameFolder() {
    const fs::path game = GameFolder();
    std::error_code error;
    if (game.empty()) return false;
    fs::current_path(game, error);
    return !error;
}

// The application with its world loaded, on the GL context of the tests, in
// a scratch copy of the game folder made once for the process (removed at
// exit) and entered again at every call; null with `why` set when that
// cannot be had.
inline CCGameApp* SharedApp(std::string* why) {
    static const std::unique_ptr<qvtest::ScratchGameFolder> folder = [] {
        const fs::path game = GameFolder();
        return game.empty() ? nullptr : std::make_unique<qvtest::ScratchGameFolder>(game.string());
    }();
    std::error_code error;
    if (folder && !folder->Path().empty()) fs::current_path(folder->Path(), error);
    if (!folder || folder->Path().empty() || error) {
        *why = "no game folder with the default content";
        return nullptr;
    }
    return qvtest::SharedGameApp(why);
}

// Mission 0 as the get-ready screen leaves it: a fresh level, playing.
inline void StartMission0(CCGameApp& app) {
    ResetGameRandForTests();
    CCGameWorld& world = *app.m_world;
    for (int& flag : world.m_flags) flag = 0;
    world.m_mission = 0;
    world.m_difficulty = 0;
    app.m_mouseDown = app.m_mousePressed = app.m_mouseClicked = 0;
    app.ResetLevel();
    app.m_screenState = SCREEN_PLAYING;
}

// The heaviest scene the rules allow on mission 0: every pad built at level
// 4 with the kinds the mission offers in turn, and the enemy pool kept full
// of walkers spread along the path. The walkers are made too strong to die,
// and lives are topped up, so the scene stays the same however long it runs.
class HeaviestScene {
public:
    static constexpr float kStep = 0.016f;
    static constexpr DWORD kStepMs = 16;

    explicit HeaviestScene(CCGameApp& app) : m_app(app) {
        StartMission0(app);
        CCGameWorld& world = *app.m_world;
        int offered[kTowerKindCount];
        int offeredCount = 0;
        for (int kind = 0; kind < kTowerKindCount; ++kind) {
            if (world.m_towerAvailable[0][kind] == 1) offered[offeredCount++] = kind;
        }
        int built = 0;
        for (CCPadList* list : {static_cast<CCPadList*>(world.m_towerPads[0]),
                                static_cast<CCPadList*>(world.m_towerPads2[0])}) {
            for (CCPadRecord* pad : list->m_activePads) {
                for (int i = 0; i < offeredCount; ++i) {
                    const int kind = offered[(built + i) % offeredCount];
                    if (!pad->HasKindOfFamily(kind)) continue;
                    list->RestoreTower(pad->m_padId, kind, kTowerTopLevel);
                    ++built;
                    break;
                }
            }
        }
        m_builtPads = built;
        // Spawning one walker every third step spreads them along the path.
        for (int step = 0; step < 2400; ++step) {
            if (step % 3 == 0) TopUp(1);
            Step();
        }
    }

    // One frame's update as the frame loop hands it over.
    void Step() {
        m_app.m_world->m_lives = 1000;
        m_app.Update(kStepMs);
    }
    // Back to a full pool (untimed part of a frame).
    void Refill() { TopUp(CCEnemy_0_List::kPoolSize); }
    int BuiltPads() const { return m_builtPads; }
    int Enemies() const { return static_cast<int>(m_app.m_world->m_enemyList->m_active.size()); }

private:
    void TopUp(int most) {
        CCEnemy_0_List& enemies = *m_app.m_world->m_enemyList;
        for (int i = 0; i < most && enemies.m_active.size() < CCEnemy_0_List::kPoolSize; ++i) {
            const std::size_t before = enemies.m_active.size();
            enemies.Spawn(m_nextKind, 1);
            m_nextKind = (m_nextKind + 1) % 20;
            if (enemies.m_active.size() == before) continue;
            CCEnemy_0* enemy = enemies.m_active.back();
            enemy->m_hp = enemy->m_maxHp = 1.0e9f;
        }
    }

    CCGameApp& m_app;
    int m_builtPads = 0;
    int m_nextKind = 0;
};

// A running 64-bit FNV-1a hash of the scene: every built tower's target (as
// its index among the enemies in play) and every enemy's kind, place, hit
// points and targeted flag.
class SceneHash {
public:
    void Add(const CCGameWorld& world) {
        const std::vector<CCEnemy_0*>& enemies = world.m_enemyList->m_active;
        for (CCPadList* list : {static_cast<CCPadList*>(world.m_towerPads[world.m_mission]),
                                static_cast<CCPadList*>(world.m_towerPads2[world.m_mission])}) {
            for (const CCPadRecord* pad : list->m_activePads) {
                const CCModel2DTower* tower = pad->CurrentTower();
                if (pad->m_state != PAD_BUILT || !tower) continue;
                const auto found = std::find(enemies.begin(), enemies.end(), tower->m_target);
                Bytes(found == enemies.end() ? -1 : static_cast<int>(found - enemies.begin()));
            }
        }
        for (const CCEnemy_0* enemy : enemies) {
            Bytes(enemy->m_kind);
            Bytes(enemy->m_x);
            Bytes(enemy->m_y);
            Bytes(enemy->m_hp);
            Bytes(enemy->m_targeted);
        }
    }
    std::string Hex() const {
        char text[20];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    template <class T>
    void Bytes(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof value; ++i) {
            m_hash ^= bytes[i];
            m_hash *= 1099511628211ull;
        }
    }
    unsigned long long m_hash = 14695981039346656037ull;
};

}  // namespace qvbench
