#pragma once
// The pool of 30 coins (CCGameWorld::m_rewardList).
#include <vector>

#include "effects/cc_pooled_list.h"
#include "effects/cc_reward.h"
#include "engine/cc_box.h"

class CCRewardList final : public CCPooledList<CCReward> {
public:
    static constexpr int kPoolSize = 30;

    // Every coin starts with the set of coin kind 0, which must exist.
    explicit CCRewardList(CCGameWorld* world);

    // Drops a coin of kind 0 or 1 at (x, y); other kinds have no set and drop
    // nothing, and with all 30 coins lying the request is dropped.
    void Add(int kind, float x, float y);
    void Update(float dt) override;
    void Draw() override;
    // Adds the screen box of every coin Draw would draw now.
    void AddDrawnBoxes(std::vector<CCScreenBox>& boxes) const;
    // Ends every coin; the next Update still pays each one out.
    void Clear();
};
