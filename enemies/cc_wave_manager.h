#pragma once
// Runs the waves of the current mission. Each wave is four delays and four
// spawn groups, played in slot order 1 to 8: wait a delay, spawn a group's
// enemies one at a time at its interval, and so on; once the last group is
// spent and no walker or boss is left, the next wave starts (and the game is
// saved) or, after the last wave, the level is completed.
//
// The five save-file operations are the game application's: they are members
// here because the wave manager saves after every cleared wave, and they use
// nothing of it but m_world. The files' text, reading and writing are
// saves/'s; what a saved game holds is gathered from the lists and restored
// into them above the lists (assembly/cc_saved_game.cpp).
#include <functional>

class CCGameWorld;

enum CCWaveState {
    WAVE_SETUP = 0,
    WAVE_DELAY_1 = 1,
    WAVE_GROUP_2 = 2,
    WAVE_DELAY_3 = 3,
    WAVE_GROUP_4 = 4,
    WAVE_DELAY_5 = 5,
    WAVE_GROUP_6 = 6,
    WAVE_DELAY_7 = 7,
    WAVE_GROUP_8 = 8,
    WAVE_END = 9,
};

// How a group picks the kind of each enemy it spawns.
enum CCSpawnMode {
    SPAWN_FIXED = 0,
    SPAWN_WALKER_RANDOM = 1,
    SPAWN_WALKER_0_9 = 2,
    SPAWN_WALKER_10_19 = 3,
    SPAWN_WALKER_20_29 = 4,
    SPAWN_FAST_SET = 5,
    SPAWN_FAST_6_8 = 6,
    SPAWN_FAST_16_18 = 7,
    SPAWN_FAST_26_28 = 8,
    SPAWN_TOUGH_SET = 9,
    SPAWN_TOUGH_3_5 = 10,
    SPAWN_TOUGH_13_15 = 11,
    SPAWN_TOUGH_23_25 = 12,
    SPAWN_ELITE_SET = 13,
    SPAWN_ELITE_9 = 14,
    SPAWN_ELITE_19 = 15,
    SPAWN_ELITE_29 = 16,
    SPAWN_BASIC_SET = 17,
    SPAWN_BASIC_0_2 = 18,
    SPAWN_BASIC_10_12 = 19,
    SPAWN_BASIC_20_22 = 20,
    SPAWN_FIXED_BOSS = 21,
    SPAWN_BOSS_RANDOM = 22,
    SPAWN_BOSS_100_109 = 23,
    SPAWN_BOSS_110_119 = 24,
    SPAWN_BOSS_120_129 = 25,
    SPAWN_FAST_BOSS_SET = 26,
    SPAWN_FAST_BOSS_107_109 = 27,
    SPAWN_FAST_BOSS_117_119 = 28,
    SPAWN_FAST_BOSS_127_129 = 29,
    SPAWN_TOUGH_BOSS_SET = 30,
    SPAWN_TOUGH_BOSS_104_106 = 31,
    SPAWN_TOUGH_BOSS_114_116 = 32,
    SPAWN_TOUGH_BOSS_124_126 = 33,
    SPAWN_BASIC_BOSS_SET = 34,
    SPAWN_BASIC_BOSS_100_103 = 35,
    SPAWN_BASIC_BOSS_110_113 = 36,
    SPAWN_BASIC_BOSS_120_123 = 37,
};

class CCWaveManager {
public:
    // Slots 1, 3, 5, 7 are delays and 2, 4, 6, 8 spawn groups; 0 is unused.
    static constexpr int kSlots = 9;
    static constexpr int kTimes = 20;

    explicit CCWaveManager(CCGameWorld* world);

    // One step of the wave, chosen by m_state. The numbered steps are the
    // delay and group steps of their slot; Update runs the slot of m_state.
    void Update(float dt);
    void RunDelay1(float dt) { RunDelay(1, dt); }
    void RunDelay3(float dt) { RunDelay(3, dt); }
    void RunDelay5(float dt) { RunDelay(5, dt); }
    void RunDelay7(float dt) { RunDelay(7, dt); }
    void RunGroup2(float dt) { RunGroup(2, dt); }
    void RunGroup4(float dt) { RunGroup(4, dt); }
    void RunGroup6(float dt) { RunGroup(6, dt); }
    void RunGroup8(float dt) { RunGroup(8, dt); }
    // Once no walker or boss is left: the next wave (saving the game), or the
    // level completed after the last one.
    void FinishWave();
    void SetDelay(int slot, float seconds);
    // The group's count follows from the base count, the mode and the wave.
    void SetGroup(int slot, float interval, int baseCount, int kind, int mode, int route);
    // One enemy of the group of `slot`, or nothing, as its mode says.
    void SpawnOne(int slot, int kind, int route);
    void FastModeOn();
    void FastModeOff();
    // Back to the start of a wave: the next Update sets up CCGameWorld::m_wave.
    void Reset();

    // The maps' schedules: each sets up CCGameWorld::m_wave of its mission and
    // leaves the state at WAVE_DELAY_1. Update runs the current mission's.
    void SetupWaveMission0() { SetUpWaveOf(0); }
    void SetupWaveMission1() { SetUpWaveOf(1); }
    void SetupWaveMission2() { SetUpWaveOf(2); }
    void SetupWaveMission3() { SetUpWaveOf(3); }
    void SetupWaveMission4() { SetUpWaveOf(4); }
    void SetupWaveMission5() { SetUpWaveOf(5); }
    void SetupWaveMission6() { SetUpWaveOf(6); }
    void SetupWaveMission7() { SetUpWaveOf(7); }
    void SetupWaveMission8() { SetUpWaveOf(8); }
    void SetupWaveMission9() { SetUpWaveOf(9); }
    void SetupWaveMission10() { SetUpWaveOf(10); }
    void SetupWaveMission11() { SetUpWaveOf(11); }
    void SetupWaveMission12() { SetUpWaveOf(12); }
    void SetupWaveMission13() { SetUpWaveOf(13); }
    void SetupWaveMission14() { SetUpWaveOf(14); }
    void SetupWaveMission15() { SetUpWaveOf(15); }
    void SetupWaveMission16() { SetUpWaveOf(16); }
    void SetupWaveMission17() { SetUpWaveOf(17); }
    void SetupWaveMission18() { SetUpWaveOf(18); }
    void SetupWaveMission19() { SetUpWaveOf(19); }
    void SetupWaveMission50() { SetUpWaveOf(50); }
    void SetupWaveMission51() { SetUpWaveOf(51); }
    void SetupWaveMission52() { SetUpWaveOf(52); }
    void SetupWaveMission53() { SetUpWaveOf(53); }
    void SetupWaveMission54() { SetUpWaveOf(54); }
    void SetupWaveMission55() { SetUpWaveOf(55); }
    void SetupWaveMission56() { SetUpWaveOf(56); }
    void SetupWaveMission57() { SetUpWaveOf(57); }
    void SetupWaveMission58() { SetUpWaveOf(58); }
    void SetupWaveMission59() { SetUpWaveOf(59); }

    // The game application's save files (see above). LoadGame and SaveGame
    // go through the two hooks below, which the assembly sets: what a save
    // holds is read from the pad lists, above this room.
    bool SaveExists();
    int LoadGame();
    void SaveGame();
    int LoadUnlockedCount();
    void SaveUnlockedCount(int count);

    CCGameWorld* m_world;
    std::function<int()> m_loadGame;
    std::function<void()> m_saveGame;
    float m_spawnTimer[kSlots];
    int m_groupKind[kSlots];
    int m_groupCount[kSlots];
    float m_groupInterval[kSlots];
    float m_delayTimer[kSlots];
    float m_delay[kSlots];
    int m_groupRoute[kSlots];
    int m_groupMode[kSlots];
    // Entry 0 is 0.8 s, entry k is k seconds; the schedules take every delay
    // and interval from here, halved while fast mode is on.
    float m_times[kTimes];
    float m_normalTimes[kTimes];
    int m_state;
    int m_groupStarted[kSlots];

private:
    void RunDelay(int slot, float dt);
    void RunGroup(int slot, float dt);
    // The schedule of `mission` for the current wave; a mission without one
    // stays in WAVE_SETUP.
    void SetUpWaveOf(int mission);
    void ScaleTimers(float factor);
    // The value the time table holds now at `entry` (0 for an entry it lacks).
    float TableTime(int entry) const {
        return entry >= 0 && entry < kTimes ? m_times[entry] : 0.0f;
    }
};
