/*
 * Builds the frame lists of the four animation set kinds from the world's image fields, taking
 * frame times and image slots from the fixed tables below. Each constructor reserves its vectors
 * and, for a kind or level out of range, returns with them empty; otherwise it pushes frames made
 * by the set's own store, which owns them while the vectors hold plain pointers.
 */
#include "world/cc_anim_sets.h"

#include "kinds/kind_ranges.h"
#include "world/cc_game_world.h"

namespace {
// Capacity reserved for each frame vector; coin sets reserve kRewardRoom instead.
constexpr int kRoom = 10;
constexpr int kRewardRoom = 5;
constexpr float kFrameTime = 0.1f;
constexpr float kStoneFrameTime = 0.5f;

// Idle and firing frame times of the turret by kind and level.
struct TurretTimes {
    float idle;
    float firing;
};
// Indexed [kind][level]; for example, kind 8 at level 0 idles 0.1 s per frame and holds its firing
// frame 5.0 s.
constexpr TurretTimes kTurretTimes[CCGameWorld::kTowerKinds][CCGameWorld::kTowerLevels] = {
    {{0.05f, 0.05f}, {0.05f, 0.05f}, {0.05f, 0.05f}, {0.05f, 0.05f}, {0.05f, 0.05f}},
    {{0.05f, 0.05f}, {0.05f, 0.05f}, {0.05f, 0.05f}, {0.05f, 0.05f}, {0.05f, 0.05f}},
    {{0.1f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.1f}},
    {{0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}},
    {{0.1f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.1f}},
    {{0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}},
    {{0.05f, 0.05f}, {0.05f, 0.05f}, {0.05f, 0.05f}, {0.05f, 0.05f}, {0.05f, 0.05f}},
    {{0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}},
    {{0.1f, 5.0f}, {0.1f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.3f}},
    {{0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}},
    {{0.5f, 0.5f}, {0.1f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.3f}},
    {{0.5f, 0.5f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}},
};

// Projectile frames: the image group and, per frame, the slot in that group.
struct BulletFrames {
    int group;
    int count;
    int slots[4];
};
constexpr int kBulletKinds = 10;
// Indexed by projectile animation kind; only the first `count` slots are read. Kind 2 shows group
// 2 slots 0, 1 and 2; kind 5 shows group 0, like kind 0.
constexpr BulletFrames kBulletFrames[kBulletKinds] = {
    {0, 2, {0, 0}}, {1, 2, {0, 0}}, {2, 3, {0, 1, 2}}, {4, 2, {0, 0}},       {5, 2, {0, 0}},
    {0, 2, {0, 0}}, {7, 2, {0, 0}}, {8, 2, {0, 0}},    {9, 4, {0, 1, 2, 3}}, {11, 2, {0, 0}},
};

constexpr int kEnemyFrames = 3;
}  // namespace

CCTowerAnimSet::CCTowerAnimSet(CCGameWorld* world, int level, int kind) : m_world(world) {
    for (auto& frames : m_frames) {
        frames.reserve(kRoom);
    }
    // Only m_frames[level] is ever filled, so the set serves that one level; the other four
    // vectors stay empty.
    if (level < 0 || level >= kLevels || kind < 0 || kind >= CCGameWorld::kTowerKinds) {
        return;
    }
    const TurretTimes& times = kTurretTimes[kind][level];
    // Frame 0 is the idle turret, frame 1 the firing one; both carry the level as their index.
    m_frames[level].push_back(
        m_store.Make(level, world->m_towerTurretImages[kind][level][0], times.idle));
    m_frames[level].push_back(
        m_store.Make(level, world->m_towerTurretImages[kind][level][1], times.firing));
}

CCBulletAnimSet::CCBulletAnimSet(CCGameWorld* world, int kind) : m_world(world) {
    m_frames.reserve(kRoom);
    if (kind < 0 || kind >= kBulletKinds) {
        return;
    }
    const BulletFrames& frames = kBulletFrames[kind];
    for (int i = 0; i < frames.count; ++i) {
        m_frames.push_back(
            m_store.Make(0, world->m_bulletImages[frames.group][frames.slots[i]], kFrameTime));
    }
}

CCRewardAnimSet::CCRewardAnimSet(CCGameWorld* world, int kind) : m_world(world) {
    m_frames.reserve(kRewardRoom);
    // The kind indexes m_coinImages, which has two entries.
    if (kind < 0 || kind > 1) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        m_frames.push_back(m_store.Make(0, world->m_coinImages[kind], kFrameTime));
    }
}

CCEnemyAnimSet::CCEnemyAnimSet(CCGameWorld* world, int index) : m_world(world) {
    for (auto& frames : m_frames) {
        frames.reserve(kRoom);
    }
    // A stone gets 0.5 s frames and a walker 0.1 s frames; any other index yields no frames at
    // all.
    const bool stone = kStoneImageNumbers.Contains(index);
    if (!stone && !kWalkerImageNumbers.Contains(index)) {
        return;
    }
    const float frameTime = stone ? kStoneFrameTime : kFrameTime;
    for (int d = 0; d < kDirections; ++d) {
        for (int f = 0; f < kEnemyFrames; ++f) {
            // Each direction gets its own three frames, read from m_enemyImages[index][d].
            m_frames[d].push_back(m_store.Make(0, world->m_enemyImages[index][d][f], frameTime));
        }
    }
}
