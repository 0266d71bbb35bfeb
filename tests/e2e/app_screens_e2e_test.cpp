// The real game clicked through its screens as a player would: menus, help
// pages, mission selection, the HUD's toggles, the in-game menu, quitting and
// continuing a saved game.
#include <gtest/gtest.h>

#include <fstream>

#include "app_run.h"

namespace {

using e2e::GameRun;
using e2e::Gone;
using e2e::Image;
using e2e::Text;

constexpr float kSilence = 1e-3f;
constexpr float kHeard = 0.01f;

class AppScreensTest : public e2e::AppRun {};

TEST_F(AppScreensTest, MenusHelpMissionsAndPlayUntilQuit) {
    e2e::DiskAudio audio;
    GameRun::Options options;
    audio.AddTo(options);
    Start(options);

    // No saved game: continue does nothing, not even a sound. What it would
    // have done is drawn within a few frames and heard within a moment.
    ASSERT_TRUE(m_mouse->MoveTo(0, -30));
    ASSERT_TRUE(m_run->WaitUntilInputShows());
    const Image before = Shot("main-menu");
    std::size_t mark = audio.Mark();
    ASSERT_TRUE(m_mouse->Click());
    ASSERT_TRUE(m_run->WaitForFrames(10));
    ASSERT_TRUE(audio.WaitForSeconds(mark, 0.3));
    const Image after = Shot("main-menu-continue-without-save");
    EXPECT_EQ(Differences(before, after, 0, 0, 380), 0) << "continue changed the screen";
    EXPECT_LT(audio.PeakSince(mark), kSilence) << "continue without a save made a sound";

    // Help: the click sound, the pages and BACK.
    mark = audio.Mark();
    Click(0, -160);
    EXPECT_TRUE(audio.WaitForSound(mark, kHeard)) << "no click sound";
    const Text back{20, "BACK", -23, -193};
    const Text enemy{30, "Enemy", -30, 200};
    Expect("help-page-1", {back, enemy});
    Click(290, 0);
    Click(290, 0);
    Expect("help-page-3",
           {{30, "Tower", -30, 200},
            {16, "Gun Tower:      Single attack, Lower range, Lower damage", -180, 130}});
    Click(-290, 0);
    Expect("help-page-2", {enemy});
    Click(0, -200);
    Expect("help-back", {Gone(back)});

    // Mission selection: arrows, a locked mission, Back.
    const Text mission1{30, "Mission 1", -65, 300};
    const Text easy{30, "Easy", -129, -288};
    const Text backButton{30, "Back", -330, -288};
    const Text locked{30, "Locked", -38, 0};
    Click(0, 100);
    Expect("missions-1", {mission1, easy, backButton});
    Click(400, 0);
    Expect("missions-2-locked", {{30, "Mission 2", -65, 300}, locked, Gone(easy)});
    Click(-100, -300);  // a locked mission does not start
    Click(-400, 0);
    Expect("missions-1-again", {mission1, Gone(locked)});
    Click(-300, -300);
    Expect("missions-back", {Gone(backButton)});

    // Easy on mission 1: the get-ready second, then play.
    Click(0, 100);
    Click(-100, -300);
    const Text lives{20, "Lives:20", 220, 360};
    const Text firstWave{20, "Wave: 1/20", 24, 360};
    Image shot = Expect("playing", {{20, "$ 300", -130, 360}, firstWave, lives});
    EXPECT_FALSE(Shows(shot, {20, "$ 301", -130, 360})) << "the text check tells digits apart";

    // Pause, double speed and sound switch their buttons and back.
    const struct {
        const char* name;
        int x;
    } toggles[] = {{"pause", -300}, {"speed", -250}, {"sound", -200}};
    Image last = shot;
    for (const auto& toggle : toggles) {
        const std::string name = toggle.name;
        Click(toggle.x, 350);
        ExpectScreen(
            "playing-" + name + "-on",
            [&](const Image& on) { return Differences(last, on, toggle.x, 350, 18) > 40; },
            name + " did not switch its button on");
        if (name == "sound") {
            // Muted: once what was mixed before the mute has played out, the
            // looping music is silent and every request waits.
            ASSERT_TRUE(audio.WaitForSeconds(audio.Mark(), 0.3));
            mark = audio.Mark();
            ASSERT_TRUE(audio.WaitForSeconds(mark, 0.4));
            EXPECT_LT(audio.PeakSince(mark), kSilence) << "sound while muted";
            mark = audio.Mark();
        }
        Click(toggle.x, 350);
        last = ExpectScreen(
            "playing-" + name + "-off",
            [&](const Image& off) { return Differences(last, off, toggle.x, 350, 18) == 0; },
            name + " did not switch its button off");
    }
    EXPECT_TRUE(audio.WaitForSound(mark, kHeard)) << "the unmute did not start the music";

    // The in-game menu: Resume, Restart, Quit.
    const Text resume{30, "Resume", -47, 53};
    const Text restart{30, "Restart", -55, 3};
    const Text quit{30, "Quit", -30, -47};
    Click(-350, 350);
    Expect("playing-menu", {resume, restart, quit});
    Click(0, 50);
    Expect("playing-resumed", {Gone(resume)});
    Click(-350, 350);
    Expect("playing-menu-again", {restart});
    Click(0, 0);
    Expect("playing-restarted", {Gone(restart), firstWave});
    Click(-350, 350);
    Expect("playing-menu-to-quit", {quit});
    Click(0, -55);
    Expect("quit-to-main-menu", {Gone(lives), Gone(quit)});

    // The main menu's quit ends the process with 0.
    ASSERT_TRUE(m_mouse->ClickAt(0, -300));
    std::optional<int> code = m_run->WaitForExit();
    ASSERT_TRUE(code) << "the game did not end\n" << m_run->Stderr();
    EXPECT_EQ(*code, 0) << m_run->Stderr();
}

TEST_F(AppScreensTest, ContinueRestoresTheSavedGame) {
    Start();
    // Mission 1 saved before its second wave: a tower and a damaged stone.
    std::ofstream(m_run->Folder() + "/savetowerdata", std::ios::binary)
        << "0\n2\n0\n450\n17\n1\n1\n1\n0\n2\n251\n900.000000\n-100.000000\n-50.000000\n";
    Click(0, -30);
    const Text secondWave{20, "Wave: 2/20", 24, 360};
    Expect("continued-playing", {secondWave});
    Click(-300, 350);  // pause, so that the wave does not move on
    Expect("continued", {{20, "$ 450", -130, 360}, secondWave, {20, "Lives:17", 220, 360}});
    ASSERT_TRUE(m_run->CloseWindow());
    std::optional<int> code = m_run->WaitForExit();
    ASSERT_TRUE(code) << m_run->Stderr();
    EXPECT_EQ(*code, 0) << m_run->Stderr();
}

}  // namespace
