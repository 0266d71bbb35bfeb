#pragma once
// Once per simulation step, before the towers turn and fire: picks every built
// tower's target on the current map, applies the rings' area damage and resolves
// the hits of the homing shots and the beams. Damage only lowers hit points;
// the enemy list removes and pays for the dead later in the same step.
class CCGameWorld;

class CCCombatManager {
public:
    explicit CCCombatManager(CCGameWorld* world) : m_world(world) {}

    // dt is not used. The target selection and hit passes arrive with the tower
    // play; until then no tower is given a target.
    void Update(float /*dt*/) {}

    CCGameWorld* m_world;
};
