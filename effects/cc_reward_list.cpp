/*
 * Keeps the coins in the shared pool. Add places a coin of kind 0 or 1 with that kind's animation
 * set. Update steps each coin and returns it once it is inactive, which happens after it pays out,
 * or once it lies outside the outer bounds. Draw and AddDrawnBoxes look up the same frame image at
 * the same 0.8 scale, so the boxes match what is drawn.
 */
#include "effects/cc_reward_list.h"

#include "effects/cc_frames.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "world/cc_anim_sets.h"
#include "world/cc_game_world.h"

namespace {
constexpr float kDrawScale = 0.8f;
}

CCRewardList::CCRewardList(CCGameWorld* world)
    : CCPooledList(world, kPoolSize, [world] {
          auto coin = std::make_unique<CCReward>(world);
          coin->m_x = 0.0f;
          coin->m_y = 0.0f;
          // Components above 1 draw as 1: the coins are opaque and untinted.
          coin->m_color[0] = coin->m_color[1] = coin->m_color[2] = 255.0f;
          coin->m_color[3] = 1.0f;
          coin->m_animSet = world->m_rewardAnimSets[0];
          return coin;
      }) {}

void CCRewardList::Add(int kind, float x, float y) {
    // The kind is checked before TakeNext, so a rejected kind uses up no coin.
    if (kind < 0 || kind >= CCReward::kKinds) {
        return;
    }
    CCReward* coin = TakeNext();
    if (!coin) {
        return;
    }
    // The frame and its time go on from where the coin's previous use stopped.
    coin->m_kind = kind;
    coin->m_active = 1;
    // Restarting the payout clock gives every drop its full second before it pays.
    coin->m_payoutTime = 0.0f;
    coin->m_x = x;
    coin->m_y = y;
    coin->m_animSet = m_world->m_rewardAnimSets[kind];
    coin->UpdateCircle();
}

void CCRewardList::Update(float dt) {
    SweepEnded([dt](CCReward* coin) { coin->Update(dt); });
}

void CCRewardList::Draw() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (!renderer) {
        return;
    }
    for (CCReward* coin : m_active) {
        // For coins this only re-centres the hit circle; it draws nothing.
        coin->DrawCircle();
        CCImage* image =
            coin->m_animSet ? FrameImage(coin->m_animSet->m_frames, coin->m_frame) : nullptr;
        if (!image) {
            continue;
        }
        image->SetColor(coin->m_color[0], coin->m_color[1], coin->m_color[2], coin->m_color[3]);
        renderer->DrawImage(image, coin->m_x, coin->m_y, 0.0f, kDrawScale, kDrawScale);
    }
}

void CCRewardList::AddDrawnBoxes(std::vector<CCScreenBox>& boxes) const {
    for (const CCReward* coin : m_active) {
        CCImage* image =
            coin->m_animSet ? FrameImage(coin->m_animSet->m_frames, coin->m_frame) : nullptr;
        if (image) {
            float corners[8];
            CCRenderer::ImageCorners(*image, coin->m_x, coin->m_y, 0.0f, kDrawScale, kDrawScale,
                                     corners);
            boxes.push_back(CCScreenBox::OfCorners(corners));
        }
    }
}

void CCRewardList::Clear() {
    // Marks every lying coin inactive; the next Update's sweep returns them to the pool.
    DeactivateAll();
}
