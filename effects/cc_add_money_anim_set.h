#pragma once
// The frames of one money-marker amount: three frames of the amount's picture,
// built once at load and shared by every marker that shows that amount.
#include <vector>

#include "world/cc_anim_sets.h"

class CCGameWorld;

class CCAddMoneyAnimSet {
public:
    // Amount indices 0 to 5 stand for 3, 5, 10, 20, 50 and 80; any other index
    // leaves the set without frames. The world's images must be loaded.
    CCAddMoneyAnimSet(CCGameWorld* world, int index);

    CCGameWorld* m_world;
    std::vector<CCSpriteImagePro*> m_frames;

private:
    CCFrameStore m_store;
};
