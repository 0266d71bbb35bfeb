#include "towers/cc_combat_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>

#include "effects/cc_explosion_manager.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_enemy_kind.h"
#include "projectiles/cc_bullet_lists.h"
#include "towers/cc_pad_list.h"
#include "world/cc_game_world.h"

namespace {
constexpr float kDegToRad = 3.1415927f / 180.0f;
// The hit effect of projectile kind k is kHitEffect + k; both beams show 505.
constexpr int kHitEffect = 500;
constexpr int kBeamHitEffect = 505;
constexpr int kHitEffectImage = 3;

// Slots are kept as 16-bit numbers in the tower grid.
static_assert(2 * CCPadList::kPoolSize <= CCTowerGrid::kInside,
              "every tower of both lists has a slot number in the tower grid");

// What a candidate is preferred by over the current target (strictly).
enum Preference { FURTHER_WALKED, LESS_SLOWED, LESS_STOPPED, kPreferenceCount };

struct TargetRule {
    int kindLimit;  // candidates are the enemies of a kind below this
    Preference preference;
    bool stonesWhenNothingElse;
    bool focusHonoured;
    bool ring;  // area damage to every candidate while the ring runs
};

constexpr TargetRule kShooterRule = {ENEMY_STONE_FIRST, FURTHER_WALKED, true, true, false};
constexpr TargetRule kRingRule = {INT_MAX, FURTHER_WALKED, false, false, true};
// The slowing kind leaves stones and the obstacles of kind 200 and above
// alone; the freezing kind also leaves the bosses.
constexpr TargetRule kTargetRules[kTowerKindCount] = {
    kShooterRule,                                           // 0
    {ENEMY_STATIC_FIRST, LESS_SLOWED, false, true, false},  // 1
    kRingRule,                                              // 2
    kShooterRule,                                           // 3
    kShooterRule,                                           // 4, passed over while its bolt lasts
    kShooterRule,                                           // 5, passed over while its beam lasts
    kShooterRule,                                           // 6
    {ENEMY_BOSS_FIRST, LESS_STOPPED, false, true, false},   // 7
    kRingRule,                                              // 8
    kShooterRule,                                           // 9
    kShooterRule,                                           // 10
    kShooterRule,                                           // 11
};

// What a candidate is preferred by, as a number that is larger for the
// preferred one: a candidate replaces the current target when its key is
// strictly larger. Negating keeps every comparison as it was, NaN included.
float Key(Preference preference, const CCEnemy_0& enemy) {
    switch (preference) {
        case LESS_SLOWED:
            return -enemy.m_slowTime;
        case LESS_STOPPED:
            return -enemy.m_stopTime;
        case FURTHER_WALKED:
        default:
            return enemy.m_distance;
    }
}

void TakeTarget(CCModel2DTower& tower, CCEnemy_0& enemy) {
    tower.m_target = &enemy;
    enemy.m_targeted = 1;
}

void ShowHit(CCEnemy_0& enemy) {
    enemy.m_hitBarVisible = 1;
    enemy.m_hitBarTime = 0.0f;
}

// Kinds 0, 3, 6 and 9 damage; kind 1 slows and kind 7 stops, showing the hit
// only when the shot's level is not below the one the enemy already carries.
void ApplyHit(int kind, CCModel2DBullet& bullet, CCEnemy_0& enemy, CCExplosionManager* effects) {
    bool shown = true;
    if (kind == TOWER_SLOWER) {
        shown = enemy.m_slowLevel <= bullet.m_level;
        enemy.m_slowLevel = bullet.m_level;
    } else if (kind == TOWER_ICE) {
        shown = enemy.m_stopLevel <= bullet.m_level;
        enemy.m_stopLevel = bullet.m_level;
        enemy.m_stopped = 1;
    } else {
        enemy.m_hp -= bullet.m_power;
    }
    if (shown) {
        ShowHit(enemy);
        if (effects) {
            effects->Add(enemy.m_x, enemy.m_y, kHitEffect + kind, kHitEffectImage);
        }
    }
    bullet.m_active = 0;
    bullet.m_target = nullptr;
}
}  // namespace

void CCCombatManager::Update(float /*dt*/) {
    SelectKinds(0, CCGameWorld::kTowerKinds - 1);
    // The hit passes in kind order: homing shots and beams; the other kinds
    // hit by their own projectiles or rings.
    using HitPass = void (CCCombatManager::*)();
    static constexpr HitPass kHitPasses[] = {
        &CCCombatManager::ResolveBulletHits_0, &CCCombatManager::ResolveBulletHits_1,
        &CCCombatManager::ResolveBulletHits_3, &CCCombatManager::ResolveBeamHits_5,
        &CCCombatManager::ResolveBulletHits_6, &CCCombatManager::ResolveBulletHits_7,
        &CCCombatManager::ResolveBulletHits_9, &CCCombatManager::ResolveBeamHits_11,
    };
    for (HitPass pass : kHitPasses) (this->*pass)();
}

CCPadList* CCCombatManager::PadsOf(int kind) const {
    int map = m_world->m_mission;
    if (map < 0 || map >= CCGameWorld::kMapSlots) {
        return nullptr;
    }
    if (kind < kTowersPerFamily) {
        return m_world->m_towerPads[map];
    }
    return m_world->m_towerPads2[map];
}

bool CCCombatManager::NoEnemies() const {
    return !m_world->m_enemyList || m_world->m_enemyList->m_active.empty();
}

void CCCombatManager::GatherTowers() {
    for (auto& kind : m_byKind) kind.clear();
    for (int base = 0; base < kTowerKindCount; base += kTowersPerFamily) {
        CCPadList* pads = PadsOf(base);
        if (!pads) {
            continue;
        }
        for (CCPadRecord* pad : pads->m_activePads) {
            const int kind = pad->m_kind;
            if (kind < base || kind >= base + kTowersPerFamily || pad->m_state != PAD_BUILT) {
                continue;
            }
            if (CCModel2DTower* tower = pad->TowerOfKind(kind)) {
                m_byKind[kind].push_back({pad, tower, kind});
            }
        }
    }
    m_slots.clear();
    for (const auto& kind : m_byKind) m_slots.insert(m_slots.end(), kind.begin(), kind.end());
}

static_assert(kPreferenceCount == CCCombatManager::kPreferences, "one key per preference");

void CCCombatManager::PackEnemies(const std::vector<CCEnemy_0*>& enemies) {
    const std::size_t count = enemies.size();
    m_enemyX.resize(count);
    m_enemyY.resize(count);
    m_enemyRadius.resize(count);
    m_enemyKind.resize(count);
    m_enemyCell.resize(count);
    for (auto& keys : m_enemyKeys) keys.resize(count);
    m_stones.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const CCEnemy_0& enemy = *enemies[i];
        const CCCollisionCircle& circle = *enemy.m_circle;
        m_enemyX[i] = circle.m_x;
        m_enemyY[i] = circle.m_y;
        m_enemyRadius[i] = circle.m_radius;
        m_enemyKind[i] = enemy.m_kind;
        m_enemyCell[i] = CCTowerGrid::Cell(circle.m_x, circle.m_y);
        for (int preference = 0; preference < kPreferenceCount; ++preference) {
            m_enemyKeys[preference][i] = Key(static_cast<Preference>(preference), enemy);
        }
        if (enemy.m_kind >= ENEMY_STONE_FIRST) m_stones.push_back(static_cast<int>(i));
    }
}

void CCCombatManager::SelectKinds(int first, int last) {
    if (NoEnemies()) {
        return;
    }
    GatherTowers();
    if (m_slots.empty()) {
        return;
    }
    const std::vector<CCEnemy_0*>& enemies = m_world->m_enemyList->m_active;
    PackEnemies(enemies);

    // The towers stand still: the grid stays until one is built, upgraded or
    // sold, or an enemy wider than any before comes along.
    float widest = 0.0f;
    float narrowest = std::numeric_limits<float>::infinity();
    for (float radius : m_enemyRadius) {
        widest = std::max(widest, radius);
        narrowest = std::min(narrowest, radius);
    }
    bool same = m_gridRanges.size() == m_slots.size() && widest <= m_gridWidest &&
                narrowest >= m_gridNarrowest;
    for (std::size_t s = 0; same && s < m_slots.size(); ++s) {
        const CCCollisionCircle& range = *m_slots[s].tower->m_circle;
        const CCCollisionCircle& built = m_gridRanges[s];
        same = range.m_x == built.m_x && range.m_y == built.m_y && range.m_radius == built.m_radius;
    }
    if (!same) {
        m_gridRanges.clear();
        for (const Slot& slot : m_slots) m_gridRanges.push_back(*slot.tower->m_circle);
        m_gridWidest = std::max(m_gridWidest, widest);
        m_gridNarrowest = std::min(m_gridNarrowest, narrowest);
        m_grid.Build(m_gridRanges, m_gridWidest, m_gridNarrowest);
    }

    // Tower by tower in pass order, what comes before the candidates: a busy
    // bolt or beam, a target gone out of range, the player's lock.
    const bool fast = m_world->m_flags[WF_FAST_MODE] == 1;
    m_scans.resize(m_slots.size());
    for (std::size_t s = 0; s < m_slots.size(); ++s) {
        const Slot& slot = m_slots[s];
        Scan& scan = m_scans[s];
        scan.serving = false;
        if (slot.kind < first || slot.kind > last) {
            continue;
        }
        CCModel2DTower* tower = slot.tower;
        if (tower->IsShotActive()) {
            continue;  // the bolt or beam keeps its target, even out of range
        }
        const TargetRule& rule = kTargetRules[slot.kind];
        const CCCollisionCircle& range = *tower->m_circle;
        if (tower->m_target && !tower->m_target->m_circle->Overlaps(range)) {
            tower->m_target = nullptr;
            slot.pad->m_focusTarget = 0;
        }
        if (rule.focusHonoured && slot.pad->m_focusTarget == 1) {
            continue;  // the player's pick stays while it is in range
        }
        scan.serving = true;
        scan.x = range.m_x;
        scan.y = range.m_y;
        scan.radius = range.m_radius;
        scan.target = tower->m_target;
        scan.key = scan.target ? Key(rule.preference, *scan.target) : 0.0f;
        scan.kindLimit = rule.kindLimit;
        scan.keys = m_enemyKeys[rule.preference].data();
        scan.count = 0;
        scan.ring = rule.ring && tower->IsRingActive();
        scan.ringDamage = fast ? 2.0f * tower->m_power : tower->m_power;
    }

    WalkEnemies(enemies);

    // Tower by tower, the end of the pass: the target the walk left, else the
    // nearest stone, else none.
    for (std::size_t s = 0; s < m_slots.size(); ++s) {
        const Scan& scan = m_scans[s];
        if (!scan.serving) {
            continue;
        }
        CCModel2DTower* tower = m_slots[s].tower;
        const TargetRule& rule = kTargetRules[m_slots[s].kind];
        tower->m_target = scan.target;
        int count = scan.count;
        // A stone is shot only when no enemy is in reach: the nearest one.
        if (rule.stonesWhenNothingElse && !tower->m_target) {
            const CCCollisionCircle& range = *tower->m_circle;
            float best = 0.0f;
            for (int index : m_stones) {
                // CCCollisionCircle::OverlapsWithDistance of the stone's packed
                // circle with the range.
                const float d =
                    CCCentreDistance(m_enemyX[index], m_enemyY[index], range.m_x, range.m_y);
                if (!(d < m_enemyRadius[index] + range.m_radius)) {
                    continue;
                }
                if (!tower->m_target || d < best) {
                    TakeTarget(*tower, *enemies[index]);
                    best = d;
                }
                ++count;
            }
        }
        if (count == 0) {
            tower->m_target = nullptr;
        }
    }
}

void CCCombatManager::WalkEnemies(const std::vector<CCEnemy_0*>& enemies) {
    // A candidate replaces the tower's current target when it is strictly
    // preferred, so the current target keeps a tie.
    auto consider = [](Scan& scan, CCEnemy_0& enemy, float key) {
        if (!scan.target || key > scan.key) {
            scan.target = &enemy;
            scan.key = key;
            enemy.m_targeted = 1;
        }
    };
    auto hurt = [](const Scan& scan, CCEnemy_0& enemy) {
        ShowHit(enemy);
        enemy.m_hp -= scan.ringDamage;
    };
    const int count = static_cast<int>(enemies.size());
    // Neighbours in the list have walked about as far, so they often share a
    // cell. Such a run meets the cell's towers one after the other: every
    // tower sees the run's enemies in list order and every enemy meets the
    // towers in pass order, as in one pass after the other.
    for (int first = 0, last = 0; first < count; first = last) {
        const int cell = m_enemyCell[first];
        // The grid's word that an enemy overlaps holds for one at least as
        // wide as the narrowest it was built for.
        int highestKind = m_enemyKind[first];
        bool wideEnough = m_enemyRadius[first] >= m_gridNarrowest;
        for (last = first + 1; last < count && m_enemyCell[last] == cell; ++last) {
            highestKind = std::max(highestKind, m_enemyKind[last]);
            wideEnough = wideEnough && m_enemyRadius[last] >= m_gridNarrowest;
        }
        const std::uint16_t* entry = nullptr;
        const std::uint16_t* end = nullptr;
        m_grid.Entries(cell, &entry, &end);
        for (; entry != end; ++entry) {
            Scan& scan = m_scans[CCTowerGrid::Index(*entry)];
            if (!scan.serving) {
                continue;
            }
            const bool inside = CCTowerGrid::Inside(*entry);
            if (inside && wideEnough && highestKind < scan.kindLimit) {
                // Every enemy of the run is a candidate in range.
                CCEnemy_0* target = scan.target;
                float best = scan.key;
                for (int i = first; i < last; ++i) {
                    const float key = scan.keys[i];
                    if (!target || key > best) {
                        target = enemies[i];
                        best = key;
                        target->m_targeted = 1;
                    }
                }
                scan.target = target;
                scan.key = best;
                scan.count += last - first;
                if (scan.ring) {
                    for (int i = first; i < last; ++i) hurt(scan, *enemies[i]);
                }
                continue;
            }
            for (int i = first; i < last; ++i) {
                const float radius = m_enemyRadius[i];
                if (m_enemyKind[i] >= scan.kindLimit ||
                    (!(inside && radius >= m_gridNarrowest) &&
                     !CCCirclesOverlap(m_enemyX[i], m_enemyY[i], radius, scan.x, scan.y,
                                       scan.radius))) {
                    continue;
                }
                consider(scan, *enemies[i], scan.keys[i]);
                ++scan.count;
                if (scan.ring) hurt(scan, *enemies[i]);
            }
        }
    }
}

template <class List>
void CCCombatManager::ResolveBulletHits(int kind) {
    auto* list = static_cast<List*>(m_world->m_bulletLists[kind]);
    if (!list || list->m_active.empty() || NoEnemies()) {
        return;
    }
    for (auto* bullet : list->m_active) {
        CCEnemy_0* enemy = bullet->m_target;
        if (!enemy) {
            continue;
        }
        if (enemy->m_active == 0) {
            bullet->m_active = 0;  // the target has gone: no damage, no effect
            continue;
        }
        if (kind == TOWER_ICE && enemy->m_kind >= ENEMY_BOSS_FIRST) {
            continue;
        }
        if (bullet->m_circle->Overlaps(*enemy->m_circle)) {
            ApplyHit(kind, *bullet, *enemy, m_world->m_explosionManager);
        }
    }
}

void CCCombatManager::ResolveBulletHits_0() {
    ResolveBulletHits<CCBullet_0_List>(0);
}
void CCCombatManager::ResolveBulletHits_1() {
    ResolveBulletHits<CCBullet_1_List>(1);
}
void CCCombatManager::ResolveBulletHits_3() {
    ResolveBulletHits<CCBullet_3_List>(3);
}
void CCCombatManager::ResolveBulletHits_6() {
    ResolveBulletHits<CCBullet_6_List>(6);
}
void CCCombatManager::ResolveBulletHits_7() {
    ResolveBulletHits<CCBullet_7_List>(7);
}
void CCCombatManager::ResolveBulletHits_9() {
    ResolveBulletHits<CCBullet_9_List>(9);
}

void CCCombatManager::ResolveBeamHits(int kind) {
    CCPadList* pads = PadsOf(kind);
    if (!pads || pads->m_activePads.empty() || NoEnemies()) {
        return;
    }
    bool fast = m_world->m_flags[WF_FAST_MODE] == 1;
    for (CCPadRecord* pad : pads->m_activePads) {
        CCModel2DTower* tower = pad->TowerOfKind(kind);
        if (pad->m_kind != kind || pad->m_state != PAD_BUILT || !tower || !tower->IsShotActive()) {
            continue;
        }
        int level = tower->m_level >= 0 && tower->m_level <= kTowerTopLevel ? tower->m_level : 0;
        float damage = m_world->m_towerDamage[kind][level];
        if (fast) {
            damage *= 2.0f;
        }
        float angle = tower->m_heading * kDegToRad;
        for (CCEnemy_0* enemy : m_world->m_enemyList->m_active) {
            CCPointD foot{};
            if (!CCCollisionCircle::IntersectsRay(
                    static_cast<int>(enemy->m_x), static_cast<int>(enemy->m_y),
                    static_cast<int>(enemy->m_circle->m_radius), static_cast<int>(tower->m_x),
                    static_cast<int>(tower->m_y), angle, &foot)) {
                continue;
            }
            ShowHit(*enemy);
            enemy->m_hp -= damage;
            if (m_world->m_explosionManager) {
                m_world->m_explosionManager->Add(static_cast<float>(foot.x),
                                                 static_cast<float>(foot.y), kBeamHitEffect,
                                                 kHitEffectImage);
            }
        }
    }
}

int CCCombatManager::PickFocusTarget(float /*dt*/) {
    int map = m_world->m_mission;
    if (map < 0 || map >= CCGameWorld::kMapSlots || !m_world->m_towerPads[map] ||
        !m_world->m_enemyList) {
        return 0;
    }
    CCActiveTowerList* first = m_world->m_towerPads[map];
    CCEnemy_0* picked = m_world->m_enemyList->PickFocusTarget(first->m_mouseX, first->m_mouseY);
    if (!picked) {
        return 0;
    }
    first->LockOnPickedEnemy(picked);
    if (CCActiveTower_2_List* second = m_world->m_towerPads2[map]) {
        second->LockOnPickedEnemy(picked);
    }
    return 1;
}

void CCCombatManager::ReleaseEnemy(const CCEnemy_0& enemy, bool wasSelected) {
    int map = m_world->m_mission;
    if (map < 0 || map >= CCGameWorld::kMapSlots) {
        return;
    }
    CCPadList* lists[] = {m_world->m_towerPads[map], m_world->m_towerPads2[map]};
    for (CCPadList* pads : lists) {
        if (!pads) {
            continue;
        }
        if (wasSelected) {
            pads->ClearFocusTargets();
        }
        if (enemy.m_targeted == 1) {
            pads->ReleaseTarget(&enemy);
        }
    }
}
