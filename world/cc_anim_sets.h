#pragma once
// The animation sets: frame sequences built once from the world's images and
// shared by every object of a kind (all towers of one kind and level, all
// projectiles of one list, all coins of one kind, all enemies of one kind).
// Objects keep their own frame number and time; a set carries only the frames,
// whose times the double-speed switches scale in place.
#include <memory>
#include <vector>

#include "engine/cc_sprite_image_pro.h"

class CCGameWorld;
class CCImage;

// Owns the frames of one set; the set's vectors hold plain pointers into it.
class CCFrameStore {
public:
    CCSpriteImagePro* Make(int index, CCImage* image, float frameTime) {
        m_frames.push_back(std::make_unique<CCSpriteImagePro>(index, image, frameTime));
        return m_frames.back().get();
    }

private:
    std::vector<std::unique_ptr<CCSpriteImagePro>> m_frames;
};

// Made for a level (0 to 4) and a tower kind (0 to 11): m_frames[level] holds
// the idle and the firing turret frame, both with the level as index; the other
// vectors stay empty.
class CCTowerAnimSet {
public:
    static constexpr int kLevels = 5;
    CCTowerAnimSet(CCGameWorld* world, int level, int kind);

    CCGameWorld* m_world;
    std::vector<CCSpriteImagePro*> m_frames[kLevels];

private:
    CCFrameStore m_store;
};

// Made for a projectile animation kind 0 to 9.
class CCBulletAnimSet {
public:
    CCBulletAnimSet(CCGameWorld* world, int kind);

    CCGameWorld* m_world;
    std::vector<CCSpriteImagePro*> m_frames;

private:
    CCFrameStore m_store;
};

// Made for a coin kind 0 or 1: three frames of the coin's image.
class CCRewardAnimSet {
public:
    CCRewardAnimSet(CCGameWorld* world, int kind);

    CCGameWorld* m_world;
    std::vector<CCSpriteImagePro*> m_frames;

private:
    CCFrameStore m_store;
};

// Made for an enemy image number (kinds/kind_ranges.h), a walker's or a
// stone's; for any other number it holds no frames. The four direction
// vectors hold the same three frames; enemies use vector 2.
class CCEnemyAnimSet {
public:
    static constexpr int kDirections = 4;
    CCEnemyAnimSet(CCGameWorld* world, int index);

    CCGameWorld* m_world;
    std::vector<CCSpriteImagePro*> m_frames[kDirections];

private:
    CCFrameStore m_store;
};
