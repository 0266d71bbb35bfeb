#include "world/cc_game_world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "effects/cc_add_money_anim_set.h"
#include "effects/cc_add_money_list.h"
#include "effects/cc_explosion_manager.h"
#include "effects/cc_reward_list.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_wave_manager.h"
#include "engine/bitmap_font.h"
#include "engine/texture_manager.h"
#include "paths/cc_path_table.h"
#include "projectiles/cc_bullet_lists.h"
#include "towers/cc_combat_manager.h"
#include "towers/cc_pad_list.h"
#include "world/cc_anim_sets.h"
#include "world/cc_load_report.h"
#include "world/cc_picture.h"
#include "world/pad_layouts.h"

namespace {

// The maps that have pads, in the order their lists are created and filled.
constexpr int kPadMapRanges[2][2] = {{0, 19}, {50, 59}};
constexpr int kFirstGridMap = 10;
constexpr int kLastGridMap = 19;
constexpr int kBackgrounds = 20;

constexpr int kFontSizes[5] = {16, 20, 20, 30, 30};

// The glyph image that a font of that size draws a character code with.
std::string GlyphName(int size, int code) {
    const char* prefix = size == 16 ? "s_" : size == 30 ? "b_" : "";
    return prefix + std::to_string(code);
}

// The characters the game's texts are written in; each font must have them all.
constexpr const char kTextCharacters[] =
    " !$%*+,-./0123456789:=?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

CCGameWorld::CCGameWorld() {
    m_selectedPadId = 0;
    m_constructed = LoadLoadingScreen();
}

CCGameWorld::~CCGameWorld() {
    // Later objects may refer to earlier ones (a list to its animation sets), so
    // they go first.
    while (!m_kept.empty()) m_kept.pop_back();
}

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

template <class... Lists>
void CCGameWorld::CreateBulletLists() {
    const auto store = [this](auto* list) { m_bulletLists[list->Kind()] = list; };
    // A fold over the comma runs left to right: the lists are made in kind order.
    (store(Keep(std::make_unique<Lists>(this))), ...);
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

    // Every set before the list that hands it to its pooled objects.
    for (int kind = 0; kind < 2; ++kind) {
        m_rewardAnimSets[kind] = Keep(std::make_unique<CCRewardAnimSet>(this, kind));
    }
    for (int index = 0; index < 6; ++index) {
        m_addMoneyAnimSets[index] = Keep(std::make_unique<CCAddMoneyAnimSet>(this, index));
    }
    // A boss of kind 100 + i plays the very set of walker kind i.
    for (int index = 0; index < 30; ++index) {
        m_enemyAnimSets[index] = m_enemyAnimSets[100 + index] =
            Keep(std::make_unique<CCEnemyAnimSet>(this, index));
    }
    for (int index = 50; index <= 57; ++index) {
        m_enemyAnimSets[200 + index] = Keep(std::make_unique<CCEnemyAnimSet>(this, index));
    }
    for (int level = 0; level < kTowerLevels; ++level) {
        for (int kind = 0; kind < kTowerKinds; ++kind) {
            m_towerAnimSets[level][kind] =
                Keep(std::make_unique<CCTowerAnimSet>(this, level, kind));
        }
    }
    for (int kind = 0; kind < 10; ++kind) {
        m_bulletAnimSets[kind] = Keep(std::make_unique<CCBulletAnimSet>(this, kind));
    }

    m_rewardList = Keep(std::make_unique<CCRewardList>(this));
    m_addMoneyList = Keep(std::make_unique<CCAddMoneyList>(this));
    m_enemyList = Keep(std::make_unique<CCEnemy_0_List>(this));
    CreateBulletLists<CCBullet_0_List, CCBullet_1_List, CCBullet_2_List, CCBullet_3_List,
                      CCBullet_4_List, CCBullet_5_List, CCBullet_6_List, CCBullet_7_List,
                      CCBullet_8_List, CCBullet_9_List, CCBullet_10_List, CCBullet_11_List>();

    TakeEffectImages(report);
    m_combatManager = Keep(std::make_unique<CCCombatManager>(this));
    m_explosionManager = Keep(std::make_unique<CCExplosionManager>(this));

    FillDataTables();

    // The pad lists, the tower sets and the tower statistics all exist before
    // the first pad builds its towers from them.
    for (const auto& range : kPadMapRanges) {
        for (int map = range[0]; map <= range[1]; ++map) {
            m_towerPads[map] = Keep(std::make_unique<CCActiveTowerList>(this));
            m_towerPads2[map] = Keep(std::make_unique<CCActiveTower_2_List>(this));
        }
    }
    AddPads();

    m_waveManager = Keep(std::make_unique<CCWaveManager>(this));

    for (int i = 0; i < 5; ++i) {
        m_fonts[i] = Keep(std::make_unique<CCBitmapFont>(static_cast<float>(kFontSizes[i])));
        for (const char* c = kTextCharacters; *c != '\0'; ++c) {
            const unsigned char code = static_cast<unsigned char>(*c);
            if (m_fonts[i]->GetGlyph(code) == nullptr) {
                report.MissingImage(GlyphName(kFontSizes[i], code).c_str());
            }
        }
    }

    m_menuBackPicture = Keep(std::make_unique<CCPicture>(m_menuBackImage, "menubackimage_m7"));
    return report.Publish("building the world");
}

void CCGameWorld::AddPads() {
    for (int map = 0; map < kFirstGridMap; ++map) AddPadEntries(map, FixedPadLayout(map));
    for (const PadGrid& grid : PadGrids()) {
        GeneratePadGrid(grid.map, grid.x0, grid.y0, grid.lastColumn, grid.lastRow,
                        grid.excludedIds.data(), static_cast<int>(grid.excludedIds.size()),
                        grid.freeIds.data(), static_cast<int>(grid.freeIds.size()));
    }
    for (int map = kPadMapRanges[1][0]; map <= kPadMapRanges[1][1]; ++map) {
        AddPadEntries(map, FixedPadLayout(map));
    }
}

void CCGameWorld::AddPadEntries(int map, const std::vector<PadEntry>& entries) {
    for (const PadEntry& pad : entries) {
        CCPadList* list = pad.list == kPadList1 ? static_cast<CCPadList*>(m_towerPads[map])
                                                : static_cast<CCPadList*>(m_towerPads2[map]);
        if (list != nullptr) {
            list->AddPad(pad.id, pad.kind, pad.obstacleKind, pad.x, pad.y, pad.width, pad.height);
        }
    }
}

bool CCGameWorld::CanAfford(float price) const {
    return static_cast<double>(m_money) - static_cast<double>(price) >= 0.0;
}

// Money is an int and prices are floats: the sum is formed in double, where
// every int and float is exact.
void CCGameWorld::SpendMoney(float price) {
    SetMoney(static_cast<double>(m_money) - static_cast<double>(price));
}

void CCGameWorld::EarnMoney(float amount) {
    SetMoney(static_cast<double>(m_money) + static_cast<double>(amount));
}

void CCGameWorld::SetMoney(double value) {
    if (std::isnan(value)) return;
    const double bound = static_cast<double>(kMaxMoney);
    m_money = static_cast<int>(std::clamp(value, -bound, bound));
}

void CCGameWorld::LoadBackground(int index) {
    // Releasing the picture releases its texture and image, so only one level
    // background is ever held.
    m_backgroundOwner.reset();
    m_backgroundPicture = nullptr;
    m_backgroundImage = nullptr;
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(kBackgrounds)) return;

    CCTextureManager* textures = CCTextureManager::GetInstance();
    const std::string atlas = "568_bk" + std::to_string(index) + "_image.xml";
    const std::string name = "bk" + std::to_string(index);
    textures->LoadAtlas(atlas.c_str());
    m_backgroundImage = textures->GetImage(name.c_str());
    if (m_backgroundImage == nullptr) {
        // The get-ready screen resets the level on every frame: say it once.
        if (!m_backgroundReported[index]) {
            m_backgroundReported[index] = true;
            std::fprintf(stderr,
                         "[world] level background %d: no image \"%s\" after loading \"%s\"; the "
                         "level is played without its background\n",
                         index, name.c_str(), atlas.c_str());
        }
        return;
    }
    m_backgroundOwner = std::make_unique<CCPicture>(m_backgroundImage, name.c_str());
    m_backgroundPicture = m_backgroundOwner.get();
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
    AddPadEntries(map, GeneratePadGridEntries(x0, y0, lastColumn, lastRow, excludedIds,
                                              excludedCount, freeIds, freeCount));
}
