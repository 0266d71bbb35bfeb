/*
 * Builds one amount's set: three frames, each made from the world's picture for that amount with a
 * time of 0.1; an index outside 0 to 5 leaves the set empty.
 */
#include "effects/cc_add_money_anim_set.h"

#include "world/cc_game_world.h"

namespace {
constexpr int kAmountPictures = 6;
constexpr int kFramesPerSet = 3;
constexpr float kFrameTime = 0.1f;
}  // namespace

CCAddMoneyAnimSet::CCAddMoneyAnimSet(CCGameWorld* world, int index) : m_world(world) {
    m_frames.reserve(5);
    if (index < 0 || index >= kAmountPictures) {
        return;
    }
    for (int i = 0; i < kFramesPerSet; ++i) {
        m_frames.push_back(m_store.Make(0, world->m_moneyGainImages[index], kFrameTime));
    }
}
