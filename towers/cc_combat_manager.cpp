#include "towers/cc_combat_manager.h"

#include <climits>

#include "effects/cc_explosion_manager.h"
#include "enemies/cc_enemy_0_list.h"
#include "projectiles/cc_bullet_lists.h"
#include "towers/cc_pad_list.h"
#include "world/cc_game_world.h"

namespace {
constexpr float kDegToRad = 3.1415927f / 180.0f;
constexpr int kFirstStoneKind = 250;
constexpr int kFirstBossKind = 100;
// The hit effect of projectile kind k is kHitEffect + k; both beams show 505.
constexpr int kHitEffect = 500;
constexpr int kBeamHitEffect = 505;
constexpr int kHitEffectImage = 3;

// What a candidate is preferred by over the current target (strictly).
enum Preference { FURTHER_WALKED, LESS_SLOWED, LESS_STOPPED };

struct TargetRule {
    int kindLimit;  // candidates are the enemies of a kind below this
    Preference preference;
    bool stonesWhenNothingElse;
    bool focusHonoured;
    bool ring;  // area damage to every candidate while the ring runs
};

constexpr TargetRule kShooterRule = {kFirstStoneKind, FURTHER_WALKED, true, true, false};
constexpr TargetRule kRingRule = {INT_MAX, FURTHER_WALKED, false, false, true};
// The slowing kind leaves stones and the obstacles of kind 200 and above
// alone; the freezing kind also leaves the bosses.
constexpr TargetRule kTargetRules[kTowerKindCount] = {
    kShooterRule,                                        // 0
    {200, LESS_SLOWED, false, true, false},              // 1
    kRingRule,                                           // 2
    kShooterRule,                                        // 3
    kShooterRule,                                        // 4, passed over while its bolt lasts
    kShooterRule,                                        // 5, passed over while its beam lasts
    kShooterRule,                                        // 6
    {kFirstBossKind, LESS_STOPPED, false, true, false},  // 7
    kRingRule,                                           // 8
    kShooterRule,                                        // 9
    kShooterRule,                                        // 10
    kShooterRule,                                        // 11
};

bool Prefers(Preference preference, const CCEnemy_0& candidate, const CCEnemy_0& current) {
    switch (preference) {
        case LESS_SLOWED:
            return candidate.m_slowTime < current.m_slowTime;
        case LESS_STOPPED:
            return candidate.m_stopTime < current.m_stopTime;
        case FURTHER_WALKED:
        default:
            return candidate.m_distance > current.m_distance;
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
    if (!NoEnemies()) {
        m_grid.Build(m_world->m_enemyList->m_active);
        m_gridBuilt = true;
    }
    for (int kind = 0; kind < CCGameWorld::kTowerKinds; ++kind) SelectTargets(kind);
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
    m_gridBuilt = false;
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

void CCCombatManager::SelectTargets(int kind) {
    CCPadList* pads = PadsOf(kind);
    if (!pads || pads->m_activePads.empty() || NoEnemies()) {
        return;
    }
    const TargetRule& rule = kTargetRules[kind];
    const std::vector<CCEnemy_0*>& enemies = m_world->m_enemyList->m_active;
    if (!m_gridBuilt) {
        m_grid.Build(enemies);
    }
    bool fast = m_world->m_flags[WF_FAST_MODE] == 1;
    for (CCPadRecord* pad : pads->m_activePads) {
        CCModel2DTower* tower = pad->TowerOfKind(kind);
        if (pad->m_kind != kind || pad->m_state != PAD_BUILT || !tower) {
            continue;
        }
        if (tower->IsShotActive()) {
            continue;  // the bolt or beam keeps its target, even out of range
        }
        const CCCollisionCircle& range = *tower->m_circle;
        if (tower->m_target && !tower->m_target->m_circle->Overlaps(range)) {
            tower->m_target = nullptr;
            pad->m_focusTarget = 0;
        }
        if (rule.focusHonoured && pad->m_focusTarget == 1) {
            continue;  // the player's pick stays while it is in range
        }
        int count = 0;
        bool ringRuns = rule.ring && tower->IsRingActive();
        float ringDamage = fast ? 2.0f * tower->m_power : tower->m_power;
        // Only the enemies near the range can overlap it; they come in the
        // order of the list, as the preference and its ties need.
        m_grid.Candidates(range, m_candidates);
        for (int index : m_candidates) {
            CCEnemy_0* enemy = enemies[index];
            if (enemy->m_kind >= rule.kindLimit || !enemy->m_circle->Overlaps(range)) {
                continue;
            }
            if (!tower->m_target || Prefers(rule.preference, *enemy, *tower->m_target)) {
                TakeTarget(*tower, *enemy);
            }
            ++count;
            if (ringRuns) {
                ShowHit(*enemy);
                enemy->m_hp -= ringDamage;
            }
        }
        // A stone is shot only when no enemy is in reach: the nearest one.
        if (rule.stonesWhenNothingElse && !tower->m_target) {
            float best = 0.0f;
            for (int index : m_candidates) {
                CCEnemy_0* stone = enemies[index];
                float d = 0.0f;
                if (stone->m_kind < kFirstStoneKind ||
                    !stone->m_circle->OverlapsWithDistance(range, &d)) {
                    continue;
                }
                if (!tower->m_target || d < best) {
                    TakeTarget(*tower, *stone);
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
        if (kind == TOWER_ICE && enemy->m_kind >= kFirstBossKind) {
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
