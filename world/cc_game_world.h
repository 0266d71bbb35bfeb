#pragma once
// CCGameWorld: the one record of the whole game state. Every list, model and
// manager keeps a pointer to it and reads and writes its fields directly: image
// handles by fixed slot, the path table, the object lists and managers, the
// animation sets, the data tables by map, tower kind and level, the running
// mission (mission, wave, difficulty, money, lives) and the flag array through
// which game code and CCGameApp exchange requests and states.
//
// Pointer fields do not own: images and textures belong to the texture manager,
// everything else that the world builds is kept alive by the world's keeper
// until the world goes (the game never destroys it; tests do).
#include <functional>
#include <memory>
#include <vector>

#include "kinds/kind_ranges.h"
#include "world/cc_tower_kind.h"
#include "world/cc_world_flag.h"

class CCImage;
class CCPicture;
class CCPathTable;
class CCBitmapFont;
class CCSpriteList;
class CCActiveTowerList;
class CCActiveTower_2_List;
class CCRewardList;
class CCAddMoneyList;
class CCEnemy_0_List;
class CCExplosionManager;
class CCCombatManager;
class CCWaveManager;
class CCEnemyAnimSet;
class CCTowerAnimSet;
class CCBulletAnimSet;
class CCRewardAnimSet;
class CCAddMoneyAnimSet;
class CCLoadReport;

class CCGameWorld {
public:
    // Map numbers index arrays of this size; only maps 0 to 19 and 50 to 59 exist.
    static constexpr int kMapSlots = kMapSlotCount;
    static constexpr int kTowerKinds = kTowerKindCount;
    static constexpr int kTowerLevels = kTowerLevelCount;
    // Enemy kind codes index m_enemyAnimSets.
    static constexpr int kEnemyKindSlots = 300;
    static_assert(kStoneKinds.last < kEnemyKindSlots, "every enemy kind has its set's place");

    // The atlases of the image step, in load order.
    static constexpr int kImageAtlasCount = 5;
    static const char* const kImageAtlases[kImageAtlasCount];

    // Loads the two atlases of the loading screen and takes its two images.
    // When either is missing, says so (standard error and a message box) and
    // IsConstructed() is false: the game cannot show its loading screen.
    CCGameWorld();
    ~CCGameWorld();
    CCGameWorld(const CCGameWorld&) = delete;
    CCGameWorld& operator=(const CCGameWorld&) = delete;

    // True when the constructor found both loading-screen images.
    bool IsConstructed() const { return m_constructed; }
    // True once LoadAll has built the whole world.
    bool IsLoaded() const { return m_loaded; }
    // Asked while LoadAll loads its atlases, between them and inside each;
    // true stops the load there (the player closed the window or the process
    // was told to end while it ran).
    std::function<bool()> m_stopLoading;
    // LoadAll ended early by m_stopLoading: nothing is missing, nothing is said.
    bool LoadingStopped() const { return m_loadingStopped; }

    // Loads every image, then builds everything else. False, after a message
    // naming every missing atlas and image (standard error and one message
    // box), when the world could not be built; the game must not be played
    // then. Nothing is built over a missing image: when the image step fails,
    // the objects are not created. A second call does nothing and returns the
    // first call's result.
    bool LoadAll();
    // Every image field but the effect images, and the map thumbnail pictures.
    // Fills what it can find, then reports what it could not; false then.
    bool LoadImages();
    // Builds the rest in its fixed order; false when an effect image or a glyph
    // of the fonts is missing (everything is built all the same), and when
    // the objects exist already (nothing is built twice). Defined, with
    // LoadAll, GeneratePadGrid and PlaceStones, in assembly/, above the lists
    // these build and fill.
    bool CreateObjects();

    // Money never goes beyond this either way: no sum can overflow the int,
    // the HUD has room for it, and a save holding more cannot come from play.
    static constexpr int kMaxMoney = 9999999;

    bool CanAfford(float price) const;
    void SpendMoney(float price);
    void EarnMoney(float amount);
    // Every change of m_money goes through here (the two above, kills, coins,
    // level resets, loaded games): cut toward zero and held within
    // -kMaxMoney to kMaxMoney; a NaN changes nothing.
    void SetMoney(double value);

    void LoadBackground(int index);
    void PlaceStones(int mission);
    void GeneratePadGrid(int map, float x0, float y0, int lastColumn, int lastRow,
                         const int* excludedIds, int excludedCount, const int* freeIds,
                         int freeCount);

    // The table step of CreateObjects: the starting mission state, the flags, the
    // tables by map and every tower, projectile and enemy table.
    void FillDataTables();

    // Written by the enemy update, read by nothing.
    float m_lastEnemyStepX = 0;
    float m_lastEnemyStepY = 0;
    // Id of the pad clicked last; written by the pad lists, read by nothing.
    int m_selectedPadId = 0;
    CCImage* m_buttonImages[3] = {};
    // The game window, as the input devices and sound buffers want it; opaque
    // to the game, which only hands it on.
    void* m_hwnd = nullptr;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    CCImage* m_cursorImage = nullptr;
    CCPathTable* m_pathTable = nullptr;
    CCImage* m_explosionImages[11] = {};
    CCImage* m_coinImages[2] = {};
    CCImage* m_moneyGainImages[6] = {};
    // [image number][direction][frame], by the enemy image numbers of
    // kinds/kind_ranges.h: the walkers' and the stones'.
    CCImage* m_enemyImages[kEnemyImageSlotCount][4][3] = {};
    CCImage* m_towerIconDisabledImages[kTowerKinds] = {};
    // [kind][level][frame]; frames 0 and 1 are filled.
    CCImage* m_towerTurretImages[kTowerKinds][kTowerLevels][8] = {};
    CCImage* m_sparkImages[4] = {};
    CCImage* m_towerBaseImages[kTowerKinds] = {};
    CCImage* m_towerBaseDisabledImages[kTowerKinds] = {};
    CCImage* m_effectImages[23] = {};
    // [group][slot]. Groups 3 and 10 never hold an image: the ring timings
    // below take their place in the game's numbering of the groups.
    CCImage* m_bulletImages[12][8] = {};
    // Grow, hold and shrink seconds of the kind-2 ring; halved and doubled by
    // the fast-mode switch of the pad lists.
    float m_pulseRingPhaseTimes[3] = {};
    float m_pulseRingSteps[3] = {};
    // Fade-in, hold and fade-out seconds of the kind-8 ring.
    float m_fieldRingPhaseTimes[3] = {};
    float m_fieldRingSteps[3] = {};
    CCImage* m_menuBackImage = nullptr;
    CCPicture* m_menuBackPicture = nullptr;
    CCImage* m_menuImage = nullptr;
    int m_waveCount[kMapSlots] = {};
    int m_towerAvailable[kMapSlots][kTowerKinds] = {};
    int m_startMoney[kMapSlots] = {};
    int m_startLives[kMapSlots] = {};
    int m_firstMission = 0;
    int m_firstMission2 = 0;
    int m_lastMission = 0;
    int m_lastMission2 = 0;
    // The current mission, which is also the map number.
    int m_mission = 0;
    int m_gameMode = 0;
    // Counted from 1.
    int m_wave = 0;
    int m_lastWave = 0;
    // 0 Easy, 1 Normal, 2 Hard.
    int m_difficulty = 0;
    int m_money = 0;
    int m_lives = 0;
    int m_unlockedMissions = 0;
    // [kind][0] builds the kind, [kind][L] upgrades to level L.
    float m_towerPrice[kTowerKinds][kTowerLevels] = {};
    // [kind][L]: paid back for selling a tower of level L.
    float m_towerSellValue[kTowerKinds][kTowerLevels] = {};
    CCImage* m_mapThumbnailImages[20] = {};
    CCPicture* m_mapThumbnailPictures[20] = {};
    CCPicture* m_backgroundPicture = nullptr;
    CCImage* m_backgroundImage = nullptr;
    CCActiveTowerList* m_towerPads[kMapSlots] = {};
    CCActiveTower_2_List* m_towerPads2[kMapSlots] = {};
    CCImage* m_barImages[4] = {};
    CCRewardList* m_rewardList = nullptr;
    CCAddMoneyList* m_addMoneyList = nullptr;
    CCEnemy_0_List* m_enemyList = nullptr;
    // [k] is the CCBullet_k_List of projectile kind k; callers that need more than
    // Update and Draw use it as that class.
    CCSpriteList* m_bulletLists[kTowerKinds] = {};
    CCExplosionManager* m_explosionManager = nullptr;
    CCImage* m_padMenuImages[5] = {};
    CCImage* m_hudImages[11] = {};
    CCImage* m_loadingImage = nullptr;
    // By enemy kind code: a walker and its boss share the set of the walker's
    // image, a stone has the set of its own (world_assembly::CreateLists); all
    // others stay empty.
    CCEnemyAnimSet* m_enemyAnimSets[kEnemyKindSlots] = {};
    CCTowerAnimSet* m_towerAnimSets[kTowerLevels][kTowerKinds] = {};
    CCBulletAnimSet* m_bulletAnimSets[10] = {};
    CCRewardAnimSet* m_rewardAnimSets[2] = {};
    CCAddMoneyAnimSet* m_addMoneyAnimSets[6] = {};
    CCCombatManager* m_combatManager = nullptr;
    CCWaveManager* m_waveManager = nullptr;
    CCImage* m_towerLevelImages[kTowerLevels] = {};
    CCImage* m_padImages[4] = {};
    // Sizes 16, 20, 20, 30 and 30.
    CCBitmapFont* m_fonts[5] = {};
    CCImage* m_gateImages[3] = {};
    CCImage* m_arrowImages[3] = {};
    CCImage* m_slowIconImages[3] = {};
    CCImage* m_enemyShadowImage = nullptr;
    CCImage* m_frameImage = nullptr;
    CCImage* m_arrowHeadImages[2] = {};
    CCImage* m_healthBarImages[4] = {};
    int m_flags[kWorldFlagCount] = {};
    // Decoration tick of the pads at normal speed and in fast mode, seconds.
    float m_padTickInterval = 0;
    float m_padTickIntervalFast = 0;

    // Tower statistics by [kind][level]. Kinds 1 and 7 deal no damage: their
    // rows of m_towerDamage stay 0.
    float m_towerFireInterval[kTowerKinds][kTowerLevels] = {};
    float m_towerDamage[kTowerKinds][kTowerLevels] = {};
    float m_towerRange[kTowerKinds][kTowerLevels] = {};
    // Speed factor of a slowed enemy and seconds a stopped enemy stands, both at
    // entry level - 1 for slow and stop levels 1 to 5.
    float m_slowFactor[5] = {};
    float m_stopDuration[5] = {};
    // [kind][component][level] for the ring kinds 2 and 8.
    float m_ringColour[kTowerKinds][4][kTowerLevels] = {};
    // Bolts of kinds 4 and 10: lifetime current, normal, fast, then damage-tick
    // period current, normal, fast. Only the current entries ever change.
    float m_boltParams[kTowerKinds][6] = {};
    // Beams of kinds 5 and 11: lifetime current, normal, fast.
    float m_beamParams[kTowerKinds][3] = {};

    // Takes ownership of an object built for the world and hands back the plain
    // pointer that the fields hold; it lives until the world goes, the later
    // first. The deleter is fixed here, where the type is complete, so the
    // record itself needs only forward declarations.
    template <class T>
    T* Keep(std::unique_ptr<T> object) {
        T* raw = object.get();
        m_kept.emplace_back(object.release(), [](void* p) { delete static_cast<T*>(p); });
        return raw;
    }

private:
    // The two atlases and two images of the loading screen; false when an
    // image is missing.
    bool LoadLoadingScreen();
    void TakeEffectImages(CCLoadReport& report);

    bool m_constructed = false;
    bool m_loadAttempted = false;
    bool m_loaded = false;
    bool m_loadingStopped = false;
    // The level background, which every level reset replaces.
    std::unique_ptr<CCPicture> m_backgroundOwner;
    // Backgrounds already reported missing, so that a reset every frame says it once.
    bool m_backgroundReported[20] = {};

    std::vector<std::unique_ptr<void, void (*)(void*)>> m_kept;
};
