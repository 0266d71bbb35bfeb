// The sound-request player: which sound each request plays, the two-channel
// rule, and how mute holds requests back until the unmute.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/cc_sound_requests.h"

namespace {

// Stands in for a wave sound: a sound that was started reads a non-zero play
// position until the test lets it run to its end.
struct FakeSound {
    std::string name;
    // Shared by every fake and set only by Make, so a fake must pass through Make before Play,
    // Stop or SetPlayPosition write to the log.
    std::vector<std::string>* log = nullptr;
    bool playing = false;
    bool looping = false;
    std::uint32_t position = 0;

    // Bit 0 of flags picks loop or play. The position advances by 100 only when the sound was not
    // already playing, so a second Play on a running sound leaves it at 100.
    void Play(std::uint32_t flags) {
        log->push_back(name + (flags & 1 ? ".loop" : ".play"));
        looping = (flags & 1) != 0;
        if (!playing) {
            playing = true;
            position += 100;
        }
    }
    void Stop() {
        log->push_back(name + ".stop");
        playing = false;
    }
    // Logged as "rewind", so a test can see whether the player reset the position before playing.
    void SetPlayPosition(std::uint32_t p) {
        log->push_back(name + ".rewind");
        position = p;
    }
    std::uint32_t GetPlayPosition() const { return position; }
    // Zeroing the position marks the sound as ended; the two-channel test uses this to free
    // channel A.
    void RunToEnd() {
        playing = false;
        position = 0;
    }
};

// Gives each slot of CCSoundChannels its own fake, and every fake logs into the one m_log in call
// order.
class SoundRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Make(m_music, "music");
        // Each of the 12 tower sounds gets two fakes, channel A and channel B.
        for (int k = 0; k < 12; ++k) {
            Make(m_towerA[k], "towerA" + std::to_string(k));
            Make(m_towerB[k], "towerB" + std::to_string(k));
            m_channels.towerA[k] = &m_towerA[k];
            m_channels.towerB[k] = &m_towerB[k];
        }
        m_channels.backgroundMusic = &m_music;
        // Table order fixes the index in m_others: completed 0, failed 1, logo 2, out0 3, out1 4,
        // out3 5, finish0 6, finish1 7, click1 8, click 9.
        const struct {
            FakeSound** slot;
            const char* name;
        } singles[] = {
            {&m_channels.levelCompleted, "completed"},
            {&m_channels.failed, "failed"},
            {&m_channels.logo, "logo"},
            {&m_channels.enemyOut[0], "out0"},
            {&m_channels.enemyOut[1], "out1"},
            {&m_channels.enemyOut3, "out3"},
            {&m_channels.enemyFinish[0], "finish0"},
            {&m_channels.enemyFinish[1], "finish1"},
            {&m_channels.click1, "click1"},
            {&m_channels.click, "click"},
            {&m_channels.click3, "click3"},
            {&m_channels.click4, "click4"},
            {&m_channels.coin, "coin"},
            {&m_channels.sell, "sell"},
            {&m_channels.upgrade, "upgrade"},
            {&m_channels.build, "build"},
        };
        // The vector is sized once, before its addresses go into the channels. Any later resize
        // could move the fakes and leave those pointers dangling.
        m_others.resize(sizeof singles / sizeof singles[0]);
        for (size_t i = 0; i < m_others.size(); ++i) {
            Make(m_others[i], singles[i].name);
            *singles[i].slot = &m_others[i];
        }
    }
    void Make(FakeSound& s, const std::string& name) {
        s.name = name;
        s.log = &m_log;
    }
    // Clearing first makes the result hold only the calls made by this one PlaySoundRequests.
    std::vector<std::string> Run() {
        m_log.clear();
        PlaySoundRequests(m_flags, m_channels);
        return m_log;
    }

    // Zero-initialised, so no request is pending when a test starts.
    int m_flags[kWorldFlagCount] = {};
    std::vector<std::string> m_log;
    FakeSound m_music;
    FakeSound m_towerA[12];
    FakeSound m_towerB[12];
    std::vector<FakeSound> m_others;
    CCSoundChannels<FakeSound> m_channels;
};

using Log = std::vector<std::string>;

TEST_F(SoundRequestsTest, EveryRequestPlaysItsSoundOnceAndIsCleared) {
    const struct {
        int flag;
        const char* played;
    } cases[] = {
        {WF_TOWER_FIRE_SOUND_0, "towerA0.play"},
        {WF_TOWER_FIRE_SOUND_11, "towerA11.play"},
        {WF_LEVEL_COMPLETED_SOUND, "completed.play"},
        {WF_FAILED_SOUND, "failed.play"},
        {WF_LOGO_SOUND, "logo.play"},
        {WF_ENEMY_OUT_SOUND, "out0.play"},
        {WF_ENEMY_OUT3_SOUND, "out3.play"},
        {WF_ENEMY_FINISH_SOUND, "finish0.play"},
        {WF_CLICK1_SOUND, "click1.play"},
        {WF_CLICK_SOUND, "click.play"},
        {WF_CLICK3_SOUND, "click3.play"},
        {WF_CLICK4_SOUND, "click4.play"},
        {WF_COIN_SOUND, "coin.play"},
        {WF_SELL_SOUND, "sell.play"},
        {WF_UPGRADE_SOUND, "upgrade.play"},
        {WF_BUILD_SOUND, "build.play"},
    };
    // Each request plays its sound exactly once and clears its flag; running again with the flag
    // still clear must log nothing.
    for (const auto& c : cases) {
        m_flags[c.flag] = 1;
        EXPECT_EQ(Run(), Log{c.played});
        EXPECT_EQ(m_flags[c.flag], 0);
        EXPECT_EQ(Run(), Log{}) << "a request played twice";
    }
}

// The log order depends on the player, not on the order the flags were set. The restart (rewind,
// loop) comes before the stop, so with both pending the music ends stopped.
TEST_F(SoundRequestsTest, RequestsPlayInTheFixedOrder) {
    m_flags[WF_BUILD_SOUND] = 1;
    m_flags[WF_CLICK_SOUND] = 1;
    m_flags[WF_TOWER_FIRE_SOUND_4] = 1;
    m_flags[WF_MUSIC_STOP] = 1;
    m_flags[WF_MUSIC_RESTART] = 1;
    m_flags[WF_FAILED_SOUND] = 1;
    m_flags[WF_ENEMY_FINISH_SOUND] = 1;
    EXPECT_EQ(Run(), (Log{"music.rewind", "music.loop", "music.stop", "towerA4.play", "failed.play",
                          "finish0.play", "click.play", "build.play"}));
}

TEST_F(SoundRequestsTest, TwoChannelsThenNothingWhileBothSound) {
    // First shot: A is silent and plays. Second: A still has position 100, so B plays. Third: both
    // are busy, so nothing plays, yet the flag is still cleared.
    for (const Log& expected : {Log{"towerA3.play"}, Log{"towerB3.play"}, Log{}}) {
        m_flags[WF_TOWER_FIRE_SOUND_3] = 1;
        EXPECT_EQ(Run(), expected);
        EXPECT_EQ(m_flags[WF_TOWER_FIRE_SOUND_3], 0) << "an unheard shot stays pending";
    }
    m_towerA[3].RunToEnd();  // channel A free again
    m_flags[WF_TOWER_FIRE_SOUND_3] = 1;
    EXPECT_EQ(Run(), Log{"towerA3.play"});

    // The same rule on the spawn and finish sounds.
    for (int flag : {WF_ENEMY_OUT_SOUND, WF_ENEMY_FINISH_SOUND}) {
        Log heard;
        for (int i = 0; i < 3; ++i) {
            m_flags[flag] = 1;
            for (const std::string& s : Run()) heard.push_back(s);
        }
        EXPECT_EQ(heard.size(), 2u);
    }
}

// The second request finds click still playing. Only "click.play" is logged, and the position
// stays at 100 from the first start.
TEST_F(SoundRequestsTest, OneChannelSoundIsNotRewoundWhileItPlays) {
    m_flags[WF_CLICK_SOUND] = 1;
    Run();
    m_flags[WF_CLICK_SOUND] = 1;
    EXPECT_EQ(Run(), Log{"click.play"});  // started again without a rewind
    EXPECT_EQ(m_others[9].position, 100u);
}

// While muted, nothing plays and every request stays set across runs. The unmute restarts the
// music itself, then serves the pending restart (a second rewind and loop) and the held sounds.
TEST_F(SoundRequestsTest, MuteHoldsRequestsUntilUnmute) {
    m_flags[WF_MUTE_REQUEST] = 1;
    EXPECT_EQ(Run(), Log{"music.stop"});
    EXPECT_EQ(m_flags[WF_SOUND_MUTED], 1);
    EXPECT_EQ(m_flags[WF_MUTE_REQUEST], 0);

    m_flags[WF_TOWER_FIRE_SOUND_0] = 1;
    m_flags[WF_CLICK_SOUND] = 1;
    m_flags[WF_MUSIC_RESTART] = 1;
    EXPECT_EQ(Run(), Log{});
    EXPECT_EQ(Run(), Log{});
    EXPECT_EQ(m_flags[WF_TOWER_FIRE_SOUND_0], 1);
    EXPECT_EQ(m_flags[WF_CLICK_SOUND], 1);
    EXPECT_EQ(m_flags[WF_MUSIC_RESTART], 1);

    m_flags[WF_UNMUTE_REQUEST] = 1;
    EXPECT_EQ(Run(), (Log{"music.rewind", "music.loop", "music.rewind", "music.loop",
                          "towerA0.play", "click.play"}));
    EXPECT_EQ(m_flags[WF_SOUND_MUTED], 0);
    EXPECT_TRUE(m_music.playing);
    EXPECT_EQ(m_flags[WF_CLICK_SOUND], 0);
}

// Within one run the mute is handled before the unmute: stop, then rewind and loop, and the muted
// flag ends at 0.
TEST_F(SoundRequestsTest, MuteAndUnmuteTogetherLeaveTheMusicPlaying) {
    m_flags[WF_MUTE_REQUEST] = 1;
    m_flags[WF_UNMUTE_REQUEST] = 1;
    EXPECT_EQ(Run(), (Log{"music.stop", "music.rewind", "music.loop"}));
    EXPECT_EQ(m_flags[WF_SOUND_MUTED], 0);
    EXPECT_TRUE(m_music.playing);
}

// A restart made while muted waits. A stop pending in the same run as the unmute comes after it,
// so the music ends silent and both flags are cleared.
TEST_F(SoundRequestsTest, RestartAndStopPendingAtUnmuteEndStopped) {
    m_flags[WF_MUTE_REQUEST] = 1;
    Run();
    m_flags[WF_MUSIC_RESTART] = 1;  // a mission starts while muted: no music
    EXPECT_EQ(Run(), Log{});
    EXPECT_FALSE(m_music.playing);
    m_flags[WF_MUSIC_STOP] = 1;
    m_flags[WF_UNMUTE_REQUEST] = 1;
    Run();
    EXPECT_FALSE(m_music.playing);
    EXPECT_EQ(m_flags[WF_MUSIC_RESTART], 0);
    EXPECT_EQ(m_flags[WF_MUSIC_STOP], 0);
}

// With a channel set that no sound was put into, every request flag, and the muted flag, still
// ends at 0.
TEST_F(SoundRequestsTest, MissingSoundsStillClearTheirRequests) {
    CCSoundChannels<FakeSound> none;
    m_flags[WF_CLICK_SOUND] = 1;
    m_flags[WF_TOWER_FIRE_SOUND_2] = 1;
    m_flags[WF_MUSIC_RESTART] = 1;
    m_flags[WF_MUTE_REQUEST] = 1;
    m_flags[WF_UNMUTE_REQUEST] = 1;
    PlaySoundRequests(m_flags, none);
    for (int flag : {WF_CLICK_SOUND, WF_TOWER_FIRE_SOUND_2, WF_MUSIC_RESTART, WF_MUTE_REQUEST,
                     WF_UNMUTE_REQUEST, WF_SOUND_MUTED}) {
        EXPECT_EQ(m_flags[flag], 0) << flag;
    }
}

}  // namespace
