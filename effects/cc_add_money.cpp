#include "effects/cc_add_money.h"

#include "effects/cc_add_money_anim_set.h"
#include "effects/cc_frames.h"

namespace {
// The marker holds still for a moment before it starts to rise.
constexpr float kRiseDelay = 0.03f;
}  // namespace

CCAddMoney::CCAddMoney(CCGameWorld* world) {
    m_world = world;
    m_y = m_top + 10.0f;
}

void CCAddMoney::Update(float dt) {
    m_frameTime += dt;
    m_lifeTimer += dt;
    if (m_lifeTimer > m_lifetime) {
        m_active = 0;
        m_lifeTimer = 0.0f;
    }
    if (m_animSet) {
        StepFrameCycle(m_animSet->m_frames, m_frame, m_frameTime);
    }
    m_age += dt;
    if (m_age > kRiseDelay) {
        m_y += dt * m_speed;
    }
}
