#pragma once
// The front of the explosion particles (CCGameWorld::m_explosionManager): game
// code asks it for particles by position, kind and image, or for the two
// presets, a kill burst and a smoke puff.
#include <memory>

class CCGameWorld;
class CCProExplosionList_1;

class CCExplosionManager {
public:
    // Builds the particle list of 120; the world's explosion images must be loaded.
    explicit CCExplosionManager(CCGameWorld* world);
    ~CCExplosionManager();
    CCExplosionManager(const CCExplosionManager&) = delete;
    CCExplosionManager& operator=(const CCExplosionManager&) = delete;

    void Update(float dt);
    void Draw();
    void Add(float x, float y, int kind, int image);
    // 41 sparks of random images 0 and 2 to 9.
    void AddKillBurst(float x, float y);
    // Four smoke particles around (x, y).
    void AddSmokePuff(float x, float y);
    void Clear();

    CCGameWorld* m_world;
    std::unique_ptr<CCProExplosionList_1> m_list;
};
