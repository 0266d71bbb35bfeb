#pragma once
// The one pool of 120 explosion particles, behind CCExplosionManager.
#include "effects/cc_explosion.h"
#include "effects/cc_pooled_list.h"

class CCProExplosionList_1 final : public CCPooledList<CCProExplosion_1> {
public:
    static constexpr int kPoolSize = 120;

    // Every particle copies the world's explosion images, which must be loaded.
    explicit CCProExplosionList_1(CCGameWorld* world);

    // Starts a particle of `kind` with image `image` at (x, y); with an empty
    // pool, or a kind the game does not know, nothing happens.
    void Add(float x, float y, int kind, int image);
    void Update(float dt) override;
    // Additive blending for the particles, normal blending again afterwards.
    void Draw() override;
    // Ends every particle; the next Update returns them to the pool.
    void Clear();
};
