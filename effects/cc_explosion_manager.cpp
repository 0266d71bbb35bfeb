/*
 * Passes every request on to the one particle list, and builds the two presets from repeated Add
 * calls with random images and offsets.
 */
#include "effects/cc_explosion_manager.h"

#include "effects/cc_explosion_list.h"
#include "world/game_random.h"

namespace {
constexpr int kKillSparks = 41;
}

CCExplosionManager::CCExplosionManager(CCGameWorld* world)
    : m_world(world), m_list(std::make_unique<CCProExplosionList_1>(world)) {}

CCExplosionManager::~CCExplosionManager() = default;

void CCExplosionManager::Update(float dt) {
    m_list->Update(dt);
}

void CCExplosionManager::Draw() {
    m_list->Draw();
}

void CCExplosionManager::Add(float x, float y, int kind, int image) {
    m_list->Add(x, y, kind, image);
}

void CCExplosionManager::AddKillBurst(float x, float y) {
    for (int i = 0; i < kKillSparks; ++i) {
        // Rolls of 0 and 1 both give image 0, so image 1 never appears in a kill burst.
        int image = GameRand() % 10;
        Add(x, y, EXPLOSION_KILL_SPARK, image == 1 ? 0 : image);
    }
}

void CCExplosionManager::AddSmokePuff(float x, float y) {
    // Each puff draws its own offset just before it is added.
    static const struct {
        float sign;
        int image;
    } kPuffs[] = {{1.0f, 2}, {-1.0f, 6}, {1.0f, 9}, {-1.0f, 2}};
    for (const auto& puff : kPuffs) {
        // r is 0 to 4 with the puff's sign, and moves x by r and y by -r: a roll of 3 with sign -1
        // places the puff at (x - 3, y + 3).
        float r = static_cast<float>(GameRand() % 5) * puff.sign;
        Add(x + r, y - r, EXPLOSION_SMOKE, puff.image);
    }
}

void CCExplosionManager::Clear() {
    m_list->Clear();
}
