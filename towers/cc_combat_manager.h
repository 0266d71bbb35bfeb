#pragma once
// Once per simulation step, before the towers turn and fire: picks every built
// tower's target on the current map, applies the rings' area damage and resolves
// the hits of the homing shots and the beams. Damage only lowers hit points;
// the enemy list removes and pays for the dead later in the same step.
#include <limits>
#include <vector>

#include "towers/cc_tower_grid.h"
#include "world/cc_tower_kind.h"

class CCGameWorld;
class CCEnemy_0;
class CCModel2DTower;
class CCPadList;
class CCPadRecord;

class CCCombatManager {
public:
    explicit CCCombatManager(CCGameWorld* world) : m_world(world) {}

    // dt is not used: the rings and beams hurt per step. Every selection pass
    // in kind order, then the hit passes of the homing shots and the beams.
    void Update(float dt);

    // Target selection of the towers of one kind (and the ring damage of
    // kinds 2 and 8). Update serves the selection of every kind in one walk
    // over the enemies and runs the hit passes from one table; these are the
    // entries of single kinds.
    void SelectTargets_0() { SelectTargets(0); }
    void SelectTargets_1() { SelectTargets(1); }
    void SelectTargets_2() { SelectTargets(2); }
    void SelectTargets_3() { SelectTargets(3); }
    void SelectTargets_4() { SelectTargets(4); }
    void SelectTargets_5() { SelectTargets(5); }
    void SelectTargets_6() { SelectTargets(6); }
    void SelectTargets_7() { SelectTargets(7); }
    void SelectTargets_8() { SelectTargets(8); }
    void SelectTargets_9() { SelectTargets(9); }
    void SelectTargets_10() { SelectTargets(10); }
    void SelectTargets_11() { SelectTargets(11); }

    // Hits of the homing projectiles of one kind on their targets.
    void ResolveBulletHits_0();
    void ResolveBulletHits_1();
    void ResolveBulletHits_3();
    void ResolveBulletHits_6();
    void ResolveBulletHits_7();
    void ResolveBulletHits_9();
    // Damage along the heading of every beam tower of the kind whose beam lasts.
    void ResolveBeamHits_5() { ResolveBeamHits(5); }
    void ResolveBeamHits_11() { ResolveBeamHits(11); }

    // The playing step's enemy pick: the enemy under the cursor stored in the
    // current map's first pad list becomes the selected one, and every built
    // tower of both pad lists whose range reaches it locks on it; 1 when an
    // enemy was picked. dt is not used.
    int PickFocusTarget(float dt = 0.0f);
    // An enemy the enemy list has removed: the towers of both pad lists aimed
    // at it let go of it, and when it was the selected one every focus lock
    // ends.
    void ReleaseEnemy(const CCEnemy_0& enemy, bool wasSelected);

    CCGameWorld* m_world;

    // The kinds of preference of the selection rules.
    static constexpr int kPreferences = 3;

private:
    // A built tower of the current map, in the order the passes serve them:
    // kind by kind, and within a kind in the order of its pad list.
    struct Slot {
        CCPadRecord* pad;
        CCModel2DTower* tower;
        int kind;
    };
    // One tower's selection while the enemies are walked in list order.
    struct Scan {
        float x, y, radius;  // the range circle
        float key;           // the current target's, when there is one
        float ringDamage;
        int kindLimit;
        const float* keys;  // the enemies' keys of the tower's preference
        int count;
        CCEnemy_0* target;
        bool serving;  // this pass selects for it
        bool ring;     // the ring runs: area damage to every candidate
    };

    // The selection passes of the kinds first to last, served together: the
    // steps before the candidates tower by tower, then one walk over the
    // enemies in list order that takes each enemy to every tower it may
    // overlap, in pass order, then the stones and the end of each pass.
    void SelectKinds(int first, int last);
    void SelectTargets(int kind) { SelectKinds(kind, kind); }
    void GatherTowers();
    void PackEnemies(const std::vector<CCEnemy_0*>& enemies);
    void WalkEnemies(const std::vector<CCEnemy_0*>& enemies);
    template <class List>
    void ResolveBulletHits(int kind);
    void ResolveBeamHits(int kind);
    // The current map's pad list of the kind's family, or null.
    CCPadList* PadsOf(int kind) const;
    bool NoEnemies() const;

    std::vector<Slot> m_slots;
    std::vector<Slot> m_byKind[kTowerKindCount];
    std::vector<Scan> m_scans;
    // The towers' range circles and the widest and narrowest enemy the grid
    // was built for.
    std::vector<CCCollisionCircle> m_gridRanges;
    float m_gridWidest = 0.0f;
    float m_gridNarrowest = std::numeric_limits<float>::infinity();
    CCTowerGrid m_grid;
    // The enemies in play, packed in list order for the walk: the centre and
    // radius of the hit circle, the kind, the grid cell, the preference keys
    // (larger is preferred), and the stones among them.
    std::vector<float> m_enemyX, m_enemyY, m_enemyRadius;
    std::vector<int> m_enemyKind, m_enemyCell;
    std::vector<float> m_enemyKeys[kPreferences];
    std::vector<int> m_stones;
};
