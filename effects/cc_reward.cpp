#include "effects/cc_reward.h"

#include "effects/cc_add_money_list.h"
#include "effects/cc_frames.h"
#include "world/cc_anim_sets.h"
#include "world/cc_game_world.h"

namespace {
constexpr float kCircleRadius = 25.0f;
constexpr float kPayoutDelay = 1.0f;  // seconds from the drop
constexpr int kWorth[CCReward::kKinds] = {3, 10};
}  // namespace

CCModel2DReward::CCModel2DReward() : m_circle(std::make_unique<CCCollisionCircle>()) {}

CCReward::CCReward(CCGameWorld* world) {
    m_world = world;
    m_y = m_top + 10.0f;
    m_circle->SetRadius(kCircleRadius);
}

void CCReward::Update(float dt) {
    m_frameTime += dt;
    m_payoutTime += dt;
    // Only a coin still lying on the field pays: one cleared by a level reset
    // goes without paying or sounding, so the new attempt starts with exactly
    // its start money.
    if (m_active == 1 && m_payoutTime > kPayoutDelay) {
        int worth = kWorth[m_kind == 1 ? 1 : 0];
        m_world->m_flags[WF_COIN_SOUND] = 1;
        m_world->EarnMoney(static_cast<float>(worth));
        if (m_world->m_addMoneyList) {
            m_world->m_addMoneyList->Add(worth, m_x, m_y);
        }
        m_active = 0;
    }
    if (m_animSet) {
        StepFrameCycle(m_animSet->m_frames, m_frame, m_frameTime);
    }
}
