#include "towers/cc_towers.h"

#include "world/cc_game_world.h"

void CCTower_8::ApplyLevelStats() {
    CCModel2DTower::ApplyLevelStats();
    if (m_level < 0 || m_level > kTowerTopLevel) {
        return;
    }
    for (int component = 0; component < 4; ++component) {
        m_ringColour[component] = m_world->m_ringColour[TOWER_FIRE_2][component][m_level];
    }
}

std::unique_ptr<CCModel2DTower> CreateTower(int kind, CCGameWorld* world) {
    switch (kind) {
        case TOWER_GUN:
            return std::make_unique<CCTower_0>(world);
        case TOWER_SLOWER:
            return std::make_unique<CCTower_1>(world);
        case TOWER_FIRE:
            return std::make_unique<CCTower_2>(world);
        case TOWER_MISSILE:
            return std::make_unique<CCTower_3>(world);
        case TOWER_ELECTRIC:
            return std::make_unique<CCTower_4>(world);
        case TOWER_LASER:
            return std::make_unique<CCTower_5>(world);
        case TOWER_GUN_2:
            return std::make_unique<CCTower_6>(world);
        case TOWER_ICE:
            return std::make_unique<CCTower_7>(world);
        case TOWER_FIRE_2:
            return std::make_unique<CCTower_8>(world);
        case TOWER_MISSILE_2:
            return std::make_unique<CCTower_9>(world);
        case TOWER_LIGHTNING:
            return std::make_unique<CCTower_10>(world);
        case TOWER_LASER_2:
            return std::make_unique<CCTower_11>(world);
        default:
            return nullptr;
    }
}
