#include "assembly/cc_world_assembly.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "effects/cc_add_money_anim_set.h"
#include "effects/cc_add_money_list.h"
#include "effects/cc_explosion_manager.h"
#include "effects/cc_reward_list.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_wave_manager.h"
#include "engine/bitmap_font.h"
#include "kinds/kind_ranges.h"
#include "paths/cc_path_table.h"
#include "projectiles/cc_bullet_lists.h"
#include "towers/cc_combat_manager.h"
#include "towers/cc_pad_list.h"
#include "world/cc_anim_sets.h"
#include "world/cc_game_world.h"
#include "world/cc_load_report.h"
#include "world/cc_picture.h"
#include "world/pad_layouts.h"

namespace {

// The maps that have pads, in the order their lists are created and filled.
constexpr CCKindRange kPadMapRanges[2] = {kGateMapNumbers, kFreeMapNumbers};
constexpr int kFirstGridMap = 10;

constexpr int kFontSizes[5] = {16, 20, 20, 30, 30};

// The walker kinds (and their bosses) that have an animation set: all of
// them and the ten after the last.
constexpr int kWalkerSetSlots = 30;
static_assert(kWalkerSetSlots > kWalkerKinds.last && BossOf(kWalkerSetSlots) <= kStaticKindFirst,
              "every walker and boss has its set, and no set falls among the static kinds");

template <class... Lists>
void CreateBulletLists(CCGameWorld& world) {
    const auto store = [&world](auto* list) { world.m_bulletLists[list->Kind()] = list; };
    // A fold over the comma runs left to right: the lists are made in kind order.
    (store(world.Keep(std::make_unique<Lists>(&world))), ...);
}

void AddPadEntries(CCGameWorld& world, int map, const std::vector<PadEntry>& entries) {
    for (const PadEntry& pad : entries) {
        CCPadList* list = pad.list == kPadList1 ? static_cast<CCPadList*>(world.m_towerPads[map])
                                                : static_cast<CCPadList*>(world.m_towerPads2[map]);
        if (list != nullptr) {
            list->AddPad(pad.id, pad.kind, pad.obstacleKind, pad.x, pad.y, pad.width, pad.height);
        }
    }
}

// The pad step: fixed layouts of maps 0 to 9, grids of 10 to 19, fixed
// layouts of 50 to 59.
void AddPads(CCGameWorld& world) {
    for (int map = 0; map < kFirstGridMap; ++map) AddPadEntries(world, map, FixedPadLayout(map));
    for (const PadGrid& grid : PadGrids()) {
        world.GeneratePadGrid(grid.map, grid.x0, grid.y0, grid.lastColumn, grid.lastRow,
                              grid.excludedIds.data(), static_cast<int>(grid.excludedIds.size()),
                              grid.freeIds.data(), static_cast<int>(grid.freeIds.size()));
    }
    for (int map = kFreeMapNumbers.first; map <= kFreeMapNumbers.last; ++map) {
        AddPadEntries(world, map, FixedPadLayout(map));
    }
}

}  // namespace

namespace world_assembly {

void CreateLists(CCGameWorld& world) {
    CCGameWorld* w = &world;
    for (int kind = 0; kind < 2; ++kind) {
        world.m_rewardAnimSets[kind] = world.Keep(std::make_unique<CCRewardAnimSet>(w, kind));
    }
    for (int index = 0; index < 6; ++index) {
        world.m_addMoneyAnimSets[index] = world.Keep(std::make_unique<CCAddMoneyAnimSet>(w, index));
    }
    // A boss plays the very set of its walker, whose image number is its kind.
    // The sets of the kinds up to kWalkerSetSlots past the last walker are
    // made too, and hold no frames.
    for (int kind = kWalkerKinds.first; kind < kWalkerSetSlots; ++kind) {
        world.m_enemyAnimSets[kind] = world.m_enemyAnimSets[BossOf(kind)] =
            world.Keep(std::make_unique<CCEnemyAnimSet>(w, kind));
    }
    for (int kind = kStoneKinds.first; kind <= kStoneKinds.last; ++kind) {
        world.m_enemyAnimSets[kind] =
            world.Keep(std::make_unique<CCEnemyAnimSet>(w, StoneImageNumber(kind)));
    }
    for (int level = 0; level < CCGameWorld::kTowerLevels; ++level) {
        for (int kind = 0; kind < CCGameWorld::kTowerKinds; ++kind) {
            world.m_towerAnimSets[level][kind] =
                world.Keep(std::make_unique<CCTowerAnimSet>(w, level, kind));
        }
    }
    for (int kind = 0; kind < 10; ++kind) {
        world.m_bulletAnimSets[kind] = world.Keep(std::make_unique<CCBulletAnimSet>(w, kind));
    }

    world.m_rewardList = world.Keep(std::make_unique<CCRewardList>(w));
    world.m_addMoneyList = world.Keep(std::make_unique<CCAddMoneyList>(w));
    world.m_enemyList = world.Keep(std::make_unique<CCEnemy_0_List>(w));
    CreateBulletLists<CCBullet_0_List, CCBullet_1_List, CCBullet_2_List, CCBullet_3_List,
                      CCBullet_4_List, CCBullet_5_List, CCBullet_6_List, CCBullet_7_List,
                      CCBullet_8_List, CCBullet_9_List, CCBullet_10_List, CCBullet_11_List>(world);
}

void CreateManagers(CCGameWorld& world) {
    CCCombatManager* combat = world.Keep(std::make_unique<CCCombatManager>(&world));
    world.m_combatManager = combat;
    world.m_explosionManager = world.Keep(std::make_unique<CCExplosionManager>(&world));
    // The towers let go of every enemy the enemy list removes.
    if (world.m_enemyList) {
        world.m_enemyList->m_onRemoved = [combat](const CCEnemy_0& enemy, bool wasSelected) {
            combat->ReleaseEnemy(enemy, wasSelected);
        };
    }
}

void CreatePadLists(CCGameWorld& world, int map) {
    world.m_towerPads[map] = world.Keep(std::make_unique<CCActiveTowerList>(&world));
    world.m_towerPads2[map] = world.Keep(std::make_unique<CCActiveTower_2_List>(&world));
}

void CreateWaveManager(CCGameWorld& world) {
    CCWaveManager* waves = world.Keep(std::make_unique<CCWaveManager>(&world));
    world.m_waveManager = waves;
    waves->m_loadGame = [&world] { return LoadSavedGame(world); };
    waves->m_saveGame = [&world] { SaveRunningGame(world); };
}

}  // namespace world_assembly

// The world's steps that build or place list objects.

bool CCGameWorld::LoadAll() {
    if (m_loadAttempted) return m_loaded;
    m_loadAttempted = true;
    if (!m_constructed) {
        std::fprintf(stderr,
                     "[world] loading: the loading-screen images are missing (see above); the "
                     "world is not loaded\n");
        return false;
    }
    // The animation sets, particles and fonts take their images from the fields
    // as they are, so nothing is built while an image is missing.
    if (!LoadImages()) return false;
    m_loaded = CreateObjects();
    return m_loaded;
}

bool CCGameWorld::CreateObjects() {
    // The world's composition is fixed once built; a second pass would build
    // every pool again and add every pad twice.
    if (m_pathTable != nullptr) {
        std::fprintf(stderr, "[world] the objects are built already; nothing is built again\n");
        return false;
    }
    CCLoadReport report;

    m_pathTable = Keep(std::make_unique<CCPathTable>());

    world_assembly::CreateLists(*this);
    TakeEffectImages(report);
    world_assembly::CreateManagers(*this);

    FillDataTables();

    // The pad lists, the tower sets and the tower statistics all exist before
    // the first pad builds its towers from them.
    for (const CCKindRange& range : kPadMapRanges) {
        for (int map = range.first; map <= range.last; ++map) {
            world_assembly::CreatePadLists(*this, map);
        }
    }
    AddPads(*this);

    world_assembly::CreateWaveManager(*this);

    for (int i = 0; i < 5; ++i) {
        m_fonts[i] = Keep(std::make_unique<CCBitmapFont>(static_cast<float>(kFontSizes[i])));
        // The game's texts are written in the font's characters; each must be there.
        for (const CCGlyphRange& range : kGlyphSet) {
            for (int code = range.first; code <= range.last; ++code) {
                if (m_fonts[i]->GetGlyph(static_cast<unsigned char>(code)) == nullptr) {
                    report.MissingImage(CCBitmapFont::GlyphName(kFontSizes[i], code).c_str());
                }
            }
        }
    }

    m_menuBackPicture = Keep(std::make_unique<CCPicture>(m_menuBackImage, "menubackimage_m7"));
    return report.Publish("building the world");
}

void CCGameWorld::PlaceStones(int mission) {
    if (m_enemyList == nullptr) return;
    for (const StonePlacement& stone : FreeStandingStones(mission)) {
        m_enemyList->SpawnStone(stone.kind, stone.x, stone.y, 0.0f);
    }
}

void CCGameWorld::GeneratePadGrid(int map, float x0, float y0, int lastColumn, int lastRow,
                                  const int* excludedIds, int excludedCount, const int* freeIds,
                                  int freeCount) {
    // Without the map's lists there is nowhere to put the pads, and the cells
    // must not use up draws of the game's one sequence.
    if (map < 0 || map >= kMapSlots || m_towerPads[map] == nullptr ||
        m_towerPads2[map] == nullptr) {
        return;
    }
    AddPadEntries(*this, map,
                  GeneratePadGridEntries(x0, y0, lastColumn, lastRow, excludedIds, excludedCount,
                                         freeIds, freeCount));
}
