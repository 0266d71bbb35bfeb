#pragma once
// Once per simulation step, before the towers turn and fire: picks every built
// tower's target on the current map, applies the rings' area damage and resolves
// the hits of the homing shots and the beams. Damage only lowers hit points;
// the enemy list removes and pays for the dead later in the same step.
#include <vector>

#include "towers/cc_enemy_grid.h"

class CCGameWorld;
class CCEnemy_0;
class CCPadList;

class CCCombatManager {
public:
    explicit CCCombatManager(CCGameWorld* world) : m_world(world) {}

    // dt is not used: the rings and beams hurt per step. Every selection pass
    // in kind order, then the hit passes of the homing shots and the beams.
    void Update(float dt);

    // Target selection of the towers of one kind (and the ring damage of
    // kinds 2 and 8). Update runs the selection of every kind in one loop and
    // the hit passes from one table; these are the entries of single kinds.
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

private:
    void SelectTargets(int kind);
    template <class List>
    void ResolveBulletHits(int kind);
    void ResolveBeamHits(int kind);
    // The current map's pad list of the kind's family, or null.
    CCPadList* PadsOf(int kind) const;
    bool NoEnemies() const;

    // The enemies in play by place, built at the start of Update (or of a
    // selection pass called on its own); nothing moves until the passes end.
    CCEnemyGrid m_grid;
    bool m_gridBuilt = false;
    std::vector<int> m_candidates;
};
