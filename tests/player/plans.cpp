/*
 * Builds two fixed plans for mission 0 at difficulty 0 and double speed: one that orders tower
 * builds and upgrades by wave, and one with no steps at all. Build and Upgrade fill each PlanStep
 * as wave, action, pad id and tower kind; an upgrade carries kind 0.
 */
#include "player/plans.h"

#include "world/cc_tower_kind.h"

namespace qvplayer {

namespace {

PlanStep Build(int wave, int padId, int kind) {
    return {wave, Action::kBuild, padId, kind};
}
PlanStep Upgrade(int wave, int padId) {
    return {wave, Action::kUpgrade, padId, 0};
}

}  // namespace

Plan MissionZeroWinningPlan() {
    Plan plan;
    plan.mission = 0;
    plan.difficulty = 0;
    plan.doubleSpeed = true;
    // The waves never decrease down the list. Each Upgrade entry is a single step, so a pad named
    // twice, like 154 in wave 14, is upgraded twice.
    plan.steps = {
        // The 300 of the start: five guns.
        Build(1, 4, TOWER_GUN),
        Build(1, 129, TOWER_GUN),
        Build(1, 154, TOWER_GUN),
        Build(1, 29, TOWER_GUN),
        Build(1, 8, TOWER_GUN),
        Build(4, 119, TOWER_GUN),
        Build(5, 28, TOWER_GUN),
        Build(6, 149, TOWER_GUN),
        Build(6, 130, TOWER_GUN),
        Build(7, 38, TOWER_GUN),
        Build(8, 27, TOWER_MISSILE),
        Build(9, 131, TOWER_MISSILE),
        Build(10, 47, TOWER_MISSILE),
        Build(10, 76, TOWER_MISSILE),
        Build(11, 16, TOWER_MISSILE),
        Build(11, 89, TOWER_GUN),
        Build(11, 66, TOWER_GUN),
        Build(11, 20, TOWER_GUN),
        Build(11, 139, TOWER_GUN),
        // Then the best-placed guns to level 2, one after the other.
        Upgrade(12, 4),
        Upgrade(13, 4),
        Upgrade(13, 129),
        Upgrade(14, 129),
        Upgrade(14, 154),
        Upgrade(14, 154),
        Upgrade(15, 29),
        Upgrade(15, 29),
        Upgrade(15, 8),
        Upgrade(16, 8),
        Upgrade(16, 119),
        Upgrade(16, 119),
        Upgrade(17, 28),
        Upgrade(17, 28),
        Upgrade(18, 149),
        Upgrade(18, 149),
        Upgrade(18, 130),
        Upgrade(19, 130),
        Upgrade(19, 38),
        Upgrade(19, 38),
        Upgrade(19, 27),
        Upgrade(20, 131),
        Upgrade(20, 47),
        Upgrade(20, 4),
    };
    return plan;
}

// Same settings with no steps, so the mission is played without any tower.
Plan MissionZeroWithoutTowers() {
    Plan plan;
    plan.mission = 0;
    plan.difficulty = 0;
    plan.doubleSpeed = true;
    return plan;
}

}  // namespace qvplayer
