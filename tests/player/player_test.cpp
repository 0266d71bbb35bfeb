// The scripted player plays the real game by the mouse alone: mission 0 won by a
// fixed plan at double speed, with what a win leaves behind (the unlock file,
// mission 1 open on the mission screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/cc_game_app.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_enemy_kind.h"
#include "player/plans.h"
#include "player/scripted_player.h"
#include "player/trace_hash.h"
#include "world/cc_game_world.h"
#include "world/cc_world_flag.h"

namespace {

using qvplayer::Outcome;
using qvplayer::ScreenPoint;

// Mission 0: 20 waves, 300 to start with, 20 lives; a gun tower costs 60.
constexpr int kMissionZeroWaves = 20;
constexpr int kStartMoney = 300;
constexpr int kStartLives = 20;
constexpr int kGunPrice = 60;

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_player.Ready()) << m_player.Failure(); }

    // Pixels that differ between two captures inside a box of the screen
    // (centred pixels, y up).
    int DifferingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                        ScreenPoint low, ScreenPoint high) const {
        const int w = m_player.ScreenWidth();
        const int h = m_player.ScreenHeight();
        int count = 0;
        for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
            for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
                const std::size_t at = (static_cast<std::size_t>(h / 2 - y) * w +
                                        static_cast<std::size_t>(x + w / 2)) *
                                       3;
                if (a[at] != b[at] || a[at + 1] != b[at + 1] || a[at + 2] != b[at + 2]) ++count;
            }
        }
        return count;
    }

    qvplayer::ScratchGameFolder m_folder{QV_GAME_DIR};  // first: the game runs in it
    qvplayer::ScriptedPlayer m_player;
};

TEST_F(PlayerTest, WinsMissionZeroAndOpensMissionOne) {
    CCGameApp& app = m_player.App();
    CCGameWorld& world = m_player.World();

    // Before: mission 1 is locked, and its Easy button starts nothing.
    m_player.Click(qvplayer::button::kNewGame);
    ASSERT_EQ(m_player.Screen(), SCREEN_MISSION_SELECT);
    m_player.Click(qvplayer::button::kRightArrow);
    ASSERT_EQ(world.m_mission, 1);
    const std::vector<unsigned char> locked = m_player.CaptureFrame();
    m_player.Click(qvplayer::button::kEasy);
    EXPECT_EQ(m_player.Screen(), SCREEN_MISSION_SELECT);
    m_player.Click(qvplayer::button::kLeftArrow);
    ASSERT_EQ(world.m_mission, 0);

    const qvplayer::GameResult result = m_player.Play(qvplayer::MissionZeroWinningPlan());
    ASSERT_EQ(result.outcome, Outcome::kWon) << "lost in wave " << result.last.wave;

    // Every step of the plan did what it meant, and the first five guns were
    // paid for from the start money alone.
    for (const qvplayer::StepResult& step : result.steps) {
        EXPECT_TRUE(step.done) << "wave " << step.step.wave << ", pad " << step.step.padId;
    }
    ASSERT_GE(result.steps.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(result.steps[i].moneyBefore, kStartMoney - i * kGunPrice);
        EXPECT_EQ(result.steps[i].moneyAfter, kStartMoney - (i + 1) * kGunPrice);
    }

    // All twenty waves cleared, one after the other, with lives left.
    ASSERT_EQ(result.waves.size(), static_cast<std::size_t>(kMissionZeroWaves));
    for (int i = 0; i < kMissionZeroWaves; ++i) EXPECT_EQ(result.waves[i].wave, i + 1);
    EXPECT_GT(result.last.lives, 0);
    EXPECT_LE(result.last.lives, kStartLives);
    EXPECT_EQ(result.last.lives, kStartLives - result.last.escapes);
    EXPECT_GT(result.last.kills, 0);
    EXPECT_EQ(world.m_wave, kMissionZeroWaves);
    // The level-completed dialog is up, the game stands still under it, and
    // double speed is over.
    EXPECT_EQ(m_player.Screen(), SCREEN_PLAYING);
    EXPECT_EQ(world.m_flags[WF_LEVEL_COMPLETED], 1);
    EXPECT_EQ(world.m_flags[WF_FAST_MODE], 0);
    m_player.Frames(30);
    EXPECT_EQ(result.last.kills, m_player.Counts().kills);
    EXPECT_EQ(world.m_flags[WF_LEVEL_COMPLETED], 1);

    // Its OK leads to the mission screen and opens mission 1 for good.
    m_player.ConfirmDialog();
    EXPECT_EQ(m_player.Screen(), SCREEN_MISSION_SELECT);
    EXPECT_EQ(world.m_flags[WF_LEVEL_COMPLETED], 0);
    EXPECT_EQ(m_folder.Read("savecompletedleveldatapack_1"), "1\n");
    m_player.Click(qvplayer::button::kRightArrow);
    ASSERT_EQ(world.m_mission, 1);
    const std::vector<unsigned char> open = m_player.CaptureFrame();
    // "Locked" stood over the thumbnail; the three difficulty buttons are live.
    EXPECT_GT(DifferingPixels(locked, open, {-40, -30}, {80, 30}), 100);
    EXPECT_GT(DifferingPixels(locked, open, {-190, -320}, {390, -280}), 1000);
    m_player.Click(qvplayer::button::kEasy);
    EXPECT_EQ(m_player.Screen(), SCREEN_GET_READY);
    EXPECT_EQ(app.m_screenState, SCREEN_GET_READY);
}

// Two runs of the program, one after the other, each playing the same plan as
// its first game: the same game, frame for frame. (Within one run a second
// game draws on from the random numbers the first left, and finds the turrets
// as the first left them.)
TEST(PlayerRunsTest, TheSamePlanInTwoRunsPlaysTheSameGame) {
    const qvplayer::Plan plan = qvplayer::MissionZeroWinningPlan();
    qvplayer::GameResult games[2];
    qvplayer::TargetTrace traces[2];
    for (int game = 0; game < 2; ++game) {
        qvplayer::ScratchGameFolder folder(QV_GAME_DIR);
        qvplayer::ScriptedPlayer player;  // a new run: the random sequence starts afresh
        ASSERT_TRUE(player.Ready()) << player.Failure();
        games[game] = player.Play(plan, &traces[game]);
        ASSERT_EQ(games[game].outcome, Outcome::kWon) << "game " << game;
    }
    ASSERT_EQ(games[0].waves.size(), static_cast<std::size_t>(kMissionZeroWaves));
    ASSERT_EQ(games[1].waves.size(), games[0].waves.size());
    for (std::size_t i = 0; i < games[0].waves.size(); ++i) {
        const qvplayer::WaveRecord& a = games[0].waves[i];
        const qvplayer::WaveRecord& b = games[1].waves[i];
        EXPECT_EQ(b.money, a.money) << "wave " << a.wave;
        EXPECT_EQ(b.lives, a.lives) << "wave " << a.wave;
        EXPECT_EQ(b.kills, a.kills) << "wave " << a.wave;
        EXPECT_EQ(b.stoneKills, a.stoneKills) << "wave " << a.wave;
        EXPECT_EQ(b.frame, a.frame) << "wave " << a.wave;
    }
    EXPECT_EQ(games[1].frames, games[0].frames);
    // Every tower aimed at the same enemy in every frame; most frames had
    // targets at all, so the trace says something.
    EXPECT_EQ(traces[1].Value(), traces[0].Value());
    EXPECT_GT(traces[0].FramesWithTargets(), games[0].frames / 2);
}

TEST_F(PlayerTest, WithoutTowersTheMissionEndsInGameOver) {
    CCGameWorld& world = m_player.World();
    const qvplayer::GameResult result = m_player.Play(qvplayer::MissionZeroWithoutTowers());
    ASSERT_EQ(result.outcome, Outcome::kLost);

    // Every life went to an escape; nothing was killed or earned.
    EXPECT_LT(result.last.lives, 1);
    EXPECT_GE(result.last.escapes, kStartLives);
    EXPECT_EQ(result.last.lives, kStartLives - result.last.escapes);
    EXPECT_EQ(result.last.kills, 0);
    EXPECT_EQ(result.last.money, kStartMoney);
    EXPECT_LT(result.waves.size(), static_cast<std::size_t>(kMissionZeroWaves));
    for (const qvplayer::WaveRecord& wave : result.waves) EXPECT_EQ(wave.money, kStartMoney);

    // The game-over dialog is up and the game stands still under it; double
    // speed is over.
    EXPECT_EQ(m_player.Screen(), SCREEN_PLAYING);
    EXPECT_EQ(world.m_flags[WF_GAME_OVER], 1);
    const int wave = world.m_wave;
    m_player.Frames(30);
    EXPECT_EQ(world.m_flags[WF_FAST_MODE], 0);
    EXPECT_EQ(world.m_wave, wave);
    EXPECT_EQ(m_player.Counts().escapes, result.last.escapes);

    // Its OK leads to the mission screen; nothing is unlocked.
    m_player.ConfirmDialog();
    EXPECT_EQ(m_player.Screen(), SCREEN_MISSION_SELECT);
    EXPECT_EQ(world.m_flags[WF_GAME_OVER], 0);
    EXPECT_EQ(world.m_lives, kStartLives);
    EXPECT_EQ(m_folder.Read("savecompletedleveldatapack_1"), "");
}

// Mission 0 by the winning plan, its first towers built: the playing screen
// a few seconds into the first wave, with walkers and shots; then paused,
// and again half a second later, which the still layer draws from the copy
// it made for the picture before (a paused world leaves the layer as it
// is). Every frame is drawn in full when `inFull`, as the game draws them.
// What went wrong, if anything, goes to *failure (the pictures are taken in
// a run of their own, which reports on its stderr).
std::vector<std::vector<unsigned char>> FirstWavePictures(bool inFull, std::string* failure) {
    constexpr ScreenPoint kPause{-300, 350};
    qvplayer::ScratchGameFolder folder{QV_GAME_DIR};
    qvplayer::ScriptedPlayer player;
    const qvplayer::Plan plan = qvplayer::MissionZeroWinningPlan();
    if (!player.Ready() || !player.StartMission(plan)) {
        *failure = "mission 0 did not start: " + player.Failure();
        return {};
    }
    player.DrawInFullEvery(inFull ? 1 : 0);
    for (const qvplayer::PlanStep& step : plan.steps) {
        if (step.wave == 1 && !player.RunStep(step)) {
            *failure += "the build on pad " + std::to_string(step.padId) + " failed; ";
        }
    }
    player.Frames(150);
    std::vector<std::vector<unsigned char>> pictures = {player.CaptureFrame()};
    const std::vector<CCEnemy_0*>& enemies = player.World().m_enemyList->m_active;
    if (std::none_of(enemies.begin(), enemies.end(),
                     [](const CCEnemy_0* enemy) { return enemy->m_kind <= ENEMY_WALKER_LAST; })) {
        *failure += "no walker on the playing screen; ";
    }
    player.Click(kPause);
    if (player.World().m_flags[WF_PAUSED] != 1) *failure += "the game did not pause; ";
    for (int paused = 0; paused < 2; ++paused) {
        player.Frames(30);
        pictures.push_back(player.CaptureFrame());
    }
    if (!inFull && player.App().m_stillLayer.Reuses() < 1) {
        *failure += "no picture was drawn from the still layer's copy; ";
    }
    return pictures;
}

// The player draws in full only the frames it looks at, and their pictures
// are the game's own: byte for byte those of a player that draws every frame
// in full. Each player plays in a run of the program of its own, this test's
// program started again (a later player in one process would draw with the
// textures of the first one's GL context).
TEST(PlayerPictureTest, PlayingScreenshotsAreTheFullyDrawnFrames) {
    // The runs find the folder for their pictures in their environment.
    constexpr char kPictureFolder[] = "QV_PLAYER_TEST_PICTURES";
    std::string made;
    if (!std::getenv(kPictureFolder)) {
        char pattern[] = "/tmp/qv_player_pictures_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        made = pattern;
        setenv(kPictureFolder, pattern, 1);
    }
    const std::string folder = std::getenv(kPictureFolder);
    const std::unique_ptr<void, std::function<void(void*)>> cleanUp(&made, [&](void*) {
        if (made.empty()) return;
        unsetenv(kPictureFolder);
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    });
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string paths[2] = {folder + "/played", folder + "/drawn-in-full"};
    for (int inFull = 0; inFull < 2; ++inFull) {
        EXPECT_EXIT(
            {
                std::string failure;
                const auto pictures = FirstWavePictures(inFull == 1, &failure);
                std::ofstream out(paths[inFull], std::ios::binary);
                for (const std::vector<unsigned char>& picture : pictures) {
                    out.write(reinterpret_cast<const char*>(picture.data()),
                              static_cast<std::streamsize>(picture.size()));
                }
                out.close();
                if (!out) failure += "the pictures could not be written";
                std::fprintf(stderr, "%s\n", failure.c_str());
                std::_Exit(failure.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << (inFull ? "drawn in full" : "played");
    }

    std::vector<unsigned char> pictures[2];
    for (int inFull = 0; inFull < 2; ++inFull) {
        std::ifstream in(paths[inFull], std::ios::binary);
        pictures[inFull].assign(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
    }
    // Three pictures each.
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    ASSERT_GT(pictures[0].size(), 0u);
    const std::size_t size = pictures[0].size() / 3;
    for (std::size_t shot = 0; shot < 3; ++shot) {
        std::size_t differing = 0;
        for (std::size_t i = shot * size; i < (shot + 1) * size; ++i) {
            differing += pictures[0][i] != pictures[1][i];
        }
        EXPECT_EQ(differing, 0u) << "picture " << shot << ": bytes that differ";
    }
}

}  // namespace
