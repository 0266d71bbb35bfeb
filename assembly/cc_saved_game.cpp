// What a saved game holds, gathered from the pad lists and the enemy list and
// restored into them: the wave manager's LoadGame and SaveGame, which the
// assembly hooks to these. The lists hand over and take back plain records;
// saves/ turns them into the file and back.
#include <cstdio>

#include "assembly/cc_world_assembly.h"
#include "enemies/cc_enemy_0_list.h"
#include "kinds/kind_ranges.h"
#include "saves/cc_save_files.h"
#include "towers/cc_pad_list.h"
#include "world/cc_game_world.h"

namespace world_assembly {

int LoadSavedGame(CCGameWorld& world) {
    CCSavedGame game;
    if (!ReadSavedGame(kSaveGameFile, game)) return 0;
    const int m = game.map;
    CCActiveTowerList* pads = world.m_towerPads[m];
    CCActiveTower_2_List* pads2 = world.m_towerPads2[m];
    // The wave must be one of the map's schedule; nothing is restored otherwise.
    if (!pads || !pads2 || game.wave > world.m_waveCount[m]) {
        std::fprintf(stderr,
                     "%s: not a saved game (wave out of range); ignored and left as it is\n",
                     kSaveGameFile);
        return 0;
    }
    // Money and lives as play can leave them: money is never negative (every
    // price is checked first) and stops at its bound; lives only fall from the
    // map's start, by at most one per enemy of the pool in the last frame.
    if (game.money < 0 || game.money > CCGameWorld::kMaxMoney ||
        game.lives > world.m_startLives[m] || game.lives < -CCEnemy_0_List::kPoolSize) {
        std::fprintf(stderr,
                     "%s: not a saved game (money or lives out of range); ignored and left as "
                     "it is\n",
                     kSaveGameFile);
        return 0;
    }
    pads->RestoreGameState(m, game.wave, game.difficulty, game.money, game.lives);
    pads2->RestoreGameState(m, game.wave, game.difficulty, game.money, game.lives);
    for (const CCSavedTower& tower : game.towers) {
        if (tower.kind < kTowersPerFamily) {
            pads->RestoreTower(tower.padId, tower.kind, tower.level);
        } else {
            pads2->RestoreTower(tower.padId, tower.kind, tower.level);
        }
    }
    for (const CCSavedStone& stone : game.stones) {
        world.m_enemyList->RestoreStone(stone.kind, stone.hp, stone.x, stone.y);
    }
    return 1;
}

void SaveRunningGame(CCGameWorld& world) {
    // A game with no life left is lost: writing it would replace the player's
    // last good save with one that Continue can only lead into game over.
    if (world.m_lives < 1) return;
    const int m = world.m_mission;
    CCActiveTowerList* pads = world.m_towerPads[m];
    CCActiveTower_2_List* pads2 = world.m_towerPads2[m];
    CCEnemy_0_List* enemies = world.m_enemyList;
    if (!pads || !pads2 || !enemies) return;
    CCSavedGame game;
    game.map = world.m_mission;
    game.wave = world.m_wave;
    game.difficulty = world.m_difficulty;
    game.money = world.m_money;
    game.lives = world.m_lives;
    pads->ExportSaveData();
    pads2->ExportSaveData();
    game.towers = pads->m_saveRecords;
    game.towers.insert(game.towers.end(), pads2->m_saveRecords.begin(), pads2->m_saveRecords.end());
    enemies->ExportSaveData();
    game.stones = enemies->m_saveRecords;
    WriteSavedGame(kSaveGameFile, game);
}

}  // namespace world_assembly
