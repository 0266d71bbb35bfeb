/*
 * Runs the explosion particles through the shared pool: Add starts the oldest idle particle,
 * Update steps every particle in play and returns those whose m_alive has dropped to 0, and Draw
 * renders them all with additive blending.
 */
#include "effects/cc_explosion_list.h"

#include "engine/renderer.h"

namespace {
// The list skips updates whose time would not move anything.
constexpr float kUpdateThreshold = 0.0001f;
}  // namespace

CCProExplosionList_1::CCProExplosionList_1(CCGameWorld* world)
    : CCPooledList(world, kPoolSize, [world] {
          // Particles wait inactive at the origin until Add starts them.
          auto particle = std::make_unique<CCProExplosion_1>(world);
          particle->m_active = 0;
          particle->m_x = 0.0f;
          particle->m_y = 0.0f;
          return particle;
      }) {}

void CCProExplosionList_1::Add(float x, float y, int kind, int image) {
    CCProExplosion_1* particle = NextFree();
    // The particle leaves the pool only when Start accepts the kind, so a rejected kind leaves it
    // first in line for the next Add.
    if (particle && particle->Start(x, y, kind, image)) {
        ActivateNext();
    }
}

void CCProExplosionList_1::Update(float dt) {
    m_age += dt;
    if (m_age > kUpdateThreshold) {
        Sweep([dt](CCProExplosion_1* particle) { particle->Update(dt); },
              [](CCProExplosion_1* particle) { return particle->m_alive == 0; },
              [](CCProExplosion_1* particle) { particle->m_active = 0; });
        m_age = 0.0f;
    }
}

void CCProExplosionList_1::Draw() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (!renderer) {
        return;
    }
    renderer->SetBlendMode(BLEND_ADDITIVE);
    for (CCProExplosion_1* particle : m_active) {
        particle->Draw();
    }
    renderer->SetBlendMode(BLEND_NORMAL);
}

void CCProExplosionList_1::Clear() {
    for (CCProExplosion_1* particle : m_active) {
        particle->m_alive = 0;
        particle->m_active = 0;
    }
}
