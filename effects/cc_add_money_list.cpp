/*
 * Runs the pool of money markers. Add turns an amount into its picture set and starts a free
 * marker rising from a point. Update advances each active marker and sweeps out those that have
 * ended. Draw shows each active marker's current frame. The world's anim sets must exist before
 * the constructor runs, since every pooled marker takes set 0.
 */
#include "effects/cc_add_money_list.h"

#include "effects/cc_add_money_anim_set.h"
#include "effects/cc_frames.h"
#include "engine/renderer.h"
#include "world/cc_game_world.h"

namespace {
constexpr int kAmounts[] = {3, 5, 10, 20, 50, 80};  // by set index
constexpr float kRiseSpeed = 50.0f;                 // pixels per second

// This is a linear search. For example, 20 gives index 3, while 7 gives -1, which Add drops.
int AmountIndex(int amount) {
    for (int i = 0; i < static_cast<int>(sizeof kAmounts / sizeof kAmounts[0]); ++i) {
        if (kAmounts[i] == amount) {
            return i;
        }
    }
    return -1;
}
}  // namespace

CCAddMoneyList::CCAddMoneyList(CCGameWorld* world)
    : CCPooledList(world, kPoolSize, [world] {
          auto marker = std::make_unique<CCAddMoney>(world);
          marker->m_x = 0.0f;
          marker->m_y = 0.0f;
          marker->m_animSet = world->m_addMoneyAnimSets[0];
          return marker;
      }) {}

void CCAddMoneyList::Add(int amount, float x, float y) {
    int index = AmountIndex(amount);
    if (index < 0) {
        return;
    }
    CCAddMoney* marker = TakeNext();
    if (!marker) {
        return;
    }
    marker->m_active = 1;
    // A reused marker resets its timers, so it lives its full lifetime and waits out the rise
    // delay again.
    marker->m_lifeTimer = 0.0f;
    marker->m_age = 0.0f;
    marker->m_x = x;
    marker->m_y = y;
    marker->m_speed = kRiseSpeed;
    marker->m_animSet = m_world->m_addMoneyAnimSets[index];
}

void CCAddMoneyList::Update(float dt) {
    SweepEnded([dt](CCAddMoney* marker) { marker->Update(dt); });
}

void CCAddMoneyList::Draw() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (!renderer) {
        return;
    }
    for (CCAddMoney* marker : m_active) {
        if (marker->m_animSet) {
            renderer->DrawImage(FrameImage(marker->m_animSet->m_frames, marker->m_frame),
                                marker->m_x, marker->m_y, 0.0f, 1.0f, 1.0f);
        }
    }
}

void CCAddMoneyList::Clear() {
    DeactivateAll();
}
