// A wave played through the enemy list and the wave manager in the order of
// the playing step: when its enemies come, what kills and escapes pay and
// cost, when the wave ends, and the end of the mission.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim_world.h"

namespace {

// Saving after a cleared wave writes into the working directory, which for the
// tests is the game's own folder: each test runs in a directory of its own.
class ScratchDirectory {
public:
    ScratchDirectory() {
        char pattern[] = "/tmp/qv-waves-XXXXXX";
        if (getcwd(m_previous, sizeof m_previous) && mkdtemp(pattern)) {
            m_path = pattern;
            m_entered = chdir(pattern) == 0;
        }
    }
    ~ScratchDirectory() {
        if (m_entered && chdir(m_previous) == 0) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    bool entered() const { return m_entered; }

private:
    char m_previous[4096] = {};
    std::string m_path;
    bool m_entered = false;
};

std::vector<std::string> ReadLines(const char* path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// 1/64 s adds up exactly, so every delay and interval ends on a known frame.
constexpr float kFrame = 1.0f / 64.0f;

class Waves : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.entered());
        w.m_mission = 0;
        w.m_gameMode = 1;
        w.m_difficulty = 1;
        w.m_wave = 1;
        w.m_lastWave = w.m_waveCount[0];
        w.m_money = 300;
        w.m_lives = 20;
    }
    // The enemy list, then the wave manager, as the playing step runs them.
    void Step(float dt = kFrame) {
        sim.enemies().Update(dt);
        sim.waves().Update(dt);
        elapsed += dt;
    }
    // Steps until the wave has placed one more enemy; the time it came at. A
    // spawn takes the front of the pool, and retired records go to its back.
    float RunToNextSpawn() {
        const CCEnemy_0* next = sim.enemies().m_pool.front();
        for (int i = 0; i < 64 * 30 && sim.enemies().m_pool.front() == next; ++i) {
            Step();
        }
        return elapsed;
    }

    ScratchDirectory scratch;
    SimWorld sim;
    CCGameWorld& w = sim.world;
    float elapsed = 0.0f;
};

TEST_F(Waves, TheFirstWaveOfMissionZeroSendsFourWalkersAndEndsWhenTheLastIsGone) {
    // Delays 3, 5, 5, 5 s and one walker of kind 0 a group, one second into
    // it: a little after 4, 10, 16 and 22 s.
    const float expected[] = {4.0f, 10.0f, 16.0f, 22.0f};
    std::vector<CCEnemy_0*> spawned;
    for (float at : expected) {
        float came = RunToNextSpawn();
        EXPECT_GT(came, at);
        EXPECT_LT(came, at + 0.25f);
        ASSERT_FALSE(sim.enemies().m_active.empty());
        spawned.push_back(sim.enemies().m_active.back());
        EXPECT_EQ(spawned.back()->m_kind, 0);
        EXPECT_EQ(w.m_flags[WF_ENEMY_OUT_SOUND], 1);  // every group's first spawn
        w.m_flags[WF_ENEMY_OUT_SOUND] = 0;
        if (spawned.size() == 1) {
            spawned.back()->m_hp = 0;  // killed: pays 5
        } else if (spawned.size() == 2) {
            spawned.back()->m_active = 0;  // escaped: one life
        }
    }
    EXPECT_EQ(w.m_money, 305);
    EXPECT_EQ(w.m_lives, 19);
    EXPECT_EQ(sim.markers().m_active.size(), 1u);

    // The fourth group is spent; the wave waits for its last two walkers.
    for (int i = 0; i < 64; ++i) {
        Step();
    }
    EXPECT_EQ(sim.waves().m_state, WAVE_END);
    EXPECT_EQ(w.m_wave, 1);
    spawned[2]->m_hp = 0;
    Step();
    EXPECT_EQ(w.m_wave, 1);
    // A killed enemy still holds the wave open until the list removes it, and
    // a stone never does.
    sim.enemies().SpawnStone(252, 100, 100, 0);
    spawned[3]->m_hp = -1;
    EXPECT_FALSE(sim.enemies().IsCleared());
    sim.waves().Update(kFrame);
    EXPECT_EQ(w.m_wave, 1);
    Step();
    EXPECT_EQ(w.m_money, 315);
    EXPECT_EQ(w.m_wave, 2);
    EXPECT_EQ(sim.waves().m_state, WAVE_SETUP);
    EXPECT_EQ(w.m_flags[WF_LEVEL_COMPLETED], 0);

    // The save holds the wave to play next, the money and lives of now, and
    // the standing stone.
    std::vector<std::string> save = ReadLines("savetowerdata");
    ASSERT_GE(save.size(), 7u);
    EXPECT_EQ(save[0], "0");
    EXPECT_EQ(save[1], "2");
    EXPECT_EQ(save[2], "1");
    EXPECT_EQ(save[3], "315");
    EXPECT_EQ(save[4], "19");
    EXPECT_EQ(save[6], "1");

    // The next frame sets up wave 2 at once.
    Step();
    EXPECT_EQ(sim.waves().m_state, WAVE_DELAY_1);
    EXPECT_EQ(sim.waves().m_groupKind[2], 1);
}

TEST_F(Waves, ClearingTheLastWaveCompletesTheMissionSavesNothingAndEndsDoubleSpeed) {
    w.m_wave = w.m_lastWave;
    ASSERT_EQ(w.m_wave, 20);
    w.m_flags[WF_FAST_MODE] = 1;
    sim.enemies().Spawn(100, 1);
    sim.enemies().SpawnStone(250, 0, 0, 0);
    sim.waves().m_state = WAVE_END;
    Step();
    EXPECT_EQ(w.m_flags[WF_LEVEL_COMPLETED], 0);  // the boss is still walking
    sim.enemies().m_active.front()->m_hp = 0;
    Step();
    EXPECT_EQ(w.m_money, 350);
    EXPECT_EQ(w.m_flags[WF_LEVEL_COMPLETED], 1);
    EXPECT_EQ(w.m_flags[WF_LEVEL_COMPLETED_SOUND], 1);
    EXPECT_EQ(w.m_flags[WF_FAST_MODE], 0);
    EXPECT_EQ(w.m_flags[WF_FAST_OFF_REQUEST], 1);
    EXPECT_EQ(w.m_wave, 20);
    EXPECT_EQ(sim.waves().m_state, WAVE_END);
    EXPECT_TRUE(ReadLines("savetowerdata").empty());
}

TEST_F(Waves, AnEscapeOnTheLastLifeAdvancesTheWaveButKeepsThePreviousSave) {
    // The save of the wave before: wave 7 with one life left.
    w.m_wave = 7;
    w.m_lives = 1;
    sim.waves().SaveGame();
    const std::vector<std::string> before = ReadLines("savetowerdata");
    ASSERT_GE(before.size(), 5u);
    ASSERT_EQ(before[1], "7");

    // The wave's last enemy takes the last life.
    sim.enemies().Spawn(3, 1);
    sim.waves().m_state = WAVE_END;
    sim.enemies().m_active.front()->m_active = 0;
    Step();
    EXPECT_EQ(w.m_lives, 0);
    EXPECT_EQ(w.m_wave, 8);
    EXPECT_EQ(sim.waves().m_state, WAVE_SETUP);
    EXPECT_EQ(ReadLines("savetowerdata"), before) << "a lost game is not saved";

    // With a life left the cleared wave is saved as before.
    w.m_lives = 2;
    sim.enemies().Spawn(3, 1);
    sim.waves().m_state = WAVE_END;
    sim.enemies().m_active.front()->m_active = 0;
    Step();
    const std::vector<std::string> after = ReadLines("savetowerdata");
    ASSERT_GE(after.size(), 5u);
    EXPECT_EQ(after[1], "9");
    EXPECT_EQ(after[4], "1");
}

TEST_F(Waves, AFrameLongerThanTheIntervalSpawnsOneEnemy) {
    w.m_wave = 12;  // four groups of mode 18 after 3 s each, one a second
    Step();
    Step(3.5f);  // ends the first delay
    Step(5.0f);
    Step(5.0f);
    EXPECT_EQ(sim.enemies().m_active.size(), 2u);
    EXPECT_EQ(sim.waves().m_groupCount[2], 3);
}

}  // namespace
