/*
 * Feeds game values into a running 64-bit FNV-1a hash, and walks the built towers on the current
 * mission's two pad lists, hashing each tower's pad, kind, level and target. TargetTrace runs as a
 * player observer: on each playing frame it adds the frame number before the tower data, so the
 * same targets on different frames hash differently, and it counts the frames in which some tower
 * had a target.
 */
#include "player/trace_hash.h"

#include <cstring>

#include "app/cc_screen_state.h"
#include "enemies/cc_enemy_0_list.h"
#include "towers/cc_pad_list.h"
#include "world/cc_game_world.h"

namespace qvplayer {

void TraceHash::AddBytes(const void* data, int size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; i < size; ++i) {
        // XOR comes before the multiply, which makes this FNV-1a; swapping the two steps would
        // give a different hash.
        m_hash ^= bytes[i];
        m_hash *= 1099511628211ull;
    }
}

void TraceHash::Add(std::int64_t value) {
    // The value's eight bytes go in memory order, so the hash depends on the host's byte order.
    AddBytes(&value, sizeof value);
}

void TraceHash::Add(float value) {
    std::uint32_t bits = 0;
    // The hash uses the float's bits rather than its value, so 0.0f and -0.0f hash differently.
    // The bits are then widened to 64 bits, so the top four bytes are always zero.
    std::memcpy(&bits, &value, sizeof bits);
    Add(static_cast<std::int64_t>(bits));
}

namespace {

// Index of `enemy` among the enemies in play, or -1.
int IndexInPlay(const CCEnemy_0_List* enemies, const CCEnemy_0* enemy) {
    if (!enemies || !enemy) return -1;
    for (std::size_t i = 0; i < enemies->m_active.size(); ++i) {
        // Matches by pointer, so a target no longer among the active enemies gives -1.
        if (enemies->m_active[i] == enemy) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void HashTowerTargets(const CCGameWorld& world, TraceHash& hash) {
    const int m = world.m_mission;
    const CCPadList* lists[2] = {world.m_towerPads[m], world.m_towerPads2[m]};
    for (const CCPadList* pads : lists) {
        if (!pads) continue;
        for (const CCPadRecord* pad : pads->m_activePads) {
            if (pad->m_state != PAD_BUILT) continue;
            const CCModel2DTower* tower = pad->CurrentTower();
            if (!tower) continue;
            hash.Add(pad->m_padId);
            hash.Add(pad->m_kind);
            hash.Add(tower->m_level);
            hash.Add(IndexInPlay(world.m_enemyList, tower->m_target));
        }
    }
}

bool TargetTrace::OnFrame(const FrameInfo& frame) {
    // Frame 0 and non-playing screens leave both the hash and the count unchanged.
    if (frame.screen != SCREEN_PLAYING || frame.playingFrame == 0) return true;
    m_hash.Add(static_cast<std::int64_t>(frame.playingFrame));
    HashTowerTargets(frame.world, m_hash);
    const CCGameWorld& world = frame.world;
    for (const CCPadList* pads :
         {static_cast<const CCPadList*>(world.m_towerPads[world.m_mission]),
          static_cast<const CCPadList*>(world.m_towerPads2[world.m_mission])}) {
        for (const CCPadRecord* pad : pads->m_activePads) {
            if (pad->m_state == PAD_BUILT && pad->CurrentTower() && pad->CurrentTower()->m_target) {
                ++m_framesWithTargets;
                // Stopping at the first tower with a target means each frame counts at most once.
                return true;
            }
        }
    }
    return true;
}

}  // namespace qvplayer
