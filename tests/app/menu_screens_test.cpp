// The screens outside a mission: loading, main menu, help, mission selection
// and the get-ready second.
#include "app_fixture.h"
#include "world/cc_picture.h"

namespace apptest {
namespace {

using MenuScreensTest = AppTest;

TEST_F(MenuScreensTest, LoadingCountsOnceThenGoesToTheMainMenu) {
    // Step 0 is set by hand so the count starts from a known value.
    m_app->m_screenState = SCREEN_LOADING;
    m_app->m_loadingStep = 0;
    World().m_gameMode = 0;
    Update(0.016f);
    EXPECT_EQ(m_app->m_screenState, SCREEN_LOADING);
    EXPECT_EQ(m_app->m_loadingStep, 1);
    // The second update jumps the step from 1 straight to 3 and leaves for the main menu, setting
    // the game mode from 0 to 1.
    Update(0.016f);  // the load (the shared world is loaded already)
    EXPECT_EQ(m_app->m_screenState, SCREEN_MAIN_MENU);
    EXPECT_EQ(m_app->m_loadingStep, 3);
    EXPECT_EQ(World().m_gameMode, 1);
}

TEST_F(MenuScreensTest, MainMenuButtons) {
    ClickAt(0, -160);  // help
    EXPECT_EQ(m_app->m_screenState, SCREEN_HELP);
    EXPECT_EQ(Flag(WF_CLICK_SOUND), 1);

    // Each successful button leaves the main menu, so the state is set back before the next click.
    m_app->m_screenState = SCREEN_MAIN_MENU;
    // The unlock file holds "3\n", so a new game reads 3 unlocked missions from it and clears
    // WF_KEEP_LEVEL.
    WriteFile("savecompletedleveldatapack_1", "3\n");
    Flag(WF_KEEP_LEVEL) = 1;
    ClickAt(0, 100);  // new game
    EXPECT_EQ(m_app->m_screenState, SCREEN_MISSION_SELECT);
    EXPECT_EQ(World().m_unlockedMissions, 3);
    EXPECT_EQ(Flag(WF_KEEP_LEVEL), 0);
    EXPECT_FALSE(Exists("savetowerdata")) << "a new game writes no save";

    m_app->m_screenState = SCREEN_MAIN_MENU;
    ClickAt(0, -300);  // quit
    EXPECT_EQ(m_app->m_screenState, SCREEN_QUIT);
    m_app->m_screenState = SCREEN_MAIN_MENU;

    // Edges of a box miss; a click outside every box does nothing but is used up.
    ClickAt(-242, 100);
    EXPECT_EQ(m_app->m_screenState, SCREEN_MAIN_MENU);
    // The flag, 1 after the help click, reads 0 here, so a missed click raises no sound.
    EXPECT_EQ(Flag(WF_CLICK_SOUND), 0);
    // y = 36 lies between Continue at -30 and New Game at 100, inside no box; the click is still
    // used up, leaving m_mouseClicked at 0.
    ClickAt(0, 36);
    EXPECT_EQ(m_app->m_screenState, SCREEN_MAIN_MENU);
    EXPECT_EQ(m_app->m_mouseClicked, 0);
}

TEST_F(MenuScreensTest, ContinueWithoutSaveDoesNothingNotEvenASound) {
    // With no saved game the Continue box at y = -30 changes no state and sets neither the sound
    // nor the music flag.
    ClickAt(0, -30);
    EXPECT_EQ(m_app->m_screenState, SCREEN_MAIN_MENU);
    EXPECT_EQ(Flag(WF_CLICK_SOUND), 0);
    EXPECT_EQ(Flag(WF_MUSIC_RESTART), 0);
}

TEST_F(MenuScreensTest, HelpPagesAndBack) {
    m_app->m_screenState = SCREEN_HELP;
    // The arrows act on the click, with its sound, and wrap round four pages.
    ClickAt(290, 0);
    EXPECT_EQ(m_app->m_helpPage, 1);
    EXPECT_EQ(Flag(WF_CLICK_SOUND), 1);
    // From page 1 three more right clicks reach page 0 again: 1, 2, 3, 0, four pages in all.
    ClickAt(290, 0);
    ClickAt(290, 0);
    ClickAt(290, 0);
    EXPECT_EQ(m_app->m_helpPage, 0);
    // Left from page 0 wraps to page 3.
    ClickAt(-290, 0);
    EXPECT_EQ(m_app->m_helpPage, 3);

    // BACK sounds on the press and leaves on the click.
    Press(0, -200);
    EXPECT_EQ(Flag(WF_CLICK_SOUND), 1);
    EXPECT_EQ(m_app->m_mousePressed, 0);
    EXPECT_EQ(m_app->m_screenState, SCREEN_HELP);
    Release();
    EXPECT_EQ(m_app->m_screenState, SCREEN_MAIN_MENU);
    EXPECT_EQ(Flag(WF_CLICK_SOUND), 0) << "no second sound on the click";
    EXPECT_EQ(m_app->m_helpPage, 3) << "the page is kept for the next visit";
}

TEST_F(MenuScreensTest, HelpAnimationStepsEveryTenthOfASecond) {
    m_app->m_screenState = SCREEN_HELP;
    // 0.06 s is under a tenth, so the frame stays; the second 0.06 makes 0.12 and steps it.
    m_app->UpdateHelp(0.06f);
    EXPECT_EQ(m_app->m_helpFrame, 0);
    m_app->UpdateHelp(0.06f);
    EXPECT_EQ(m_app->m_helpFrame, 1);
    // The timer goes back to 0, not to the 0.02 past the tenth.
    EXPECT_EQ(m_app->m_screenTimer, 0.0f);
    m_app->UpdateHelp(0.2f);
    // Two more updates, each past a tenth, bring the frame from 1 back to 0.
    m_app->UpdateHelp(0.2f);
    EXPECT_EQ(m_app->m_helpFrame, 0);
}

TEST_F(MenuScreensTest, MissionArrowsWrapAndLockedMissionsRefuseToStart) {
    m_app->m_screenState = SCREEN_MISSION_SELECT;
    // From mission 0, x = -400 hits the left arrow and x = 400 the right one.
    ClickAt(-400, 0);
    EXPECT_EQ(World().m_mission, 4) << "left of the first is the last";
    EXPECT_EQ(Flag(WF_CLICK_SOUND), 1);
    ClickAt(400, 0);
    EXPECT_EQ(World().m_mission, 0) << "right of the last is the first";
    ClickAt(400, 0);
    EXPECT_EQ(World().m_mission, 1);

    // Mission 1 with nothing unlocked: the difficulty boxes do nothing.
    for (float x : {-100.0f, 100.0f, 300.0f}) {
        ClickAt(x, -300);
        EXPECT_EQ(m_app->m_screenState, SCREEN_MISSION_SELECT);
        EXPECT_EQ(Flag(WF_CLICK_SOUND), 0);
        EXPECT_EQ(Flag(WF_MUSIC_RESTART), 0);
    }
    // A map left over from a continued game outside 0 to 4 comes back in.
    World().m_mission = 7;
    ClickAt(400, 0);
    EXPECT_EQ(World().m_mission, 0);
    World().m_mission = 7;
    ClickAt(-400, 0);
    EXPECT_EQ(World().m_mission, 4);
    World().m_mission = 0;

    ClickAt(-300, -300);  // Back
    EXPECT_EQ(m_app->m_screenState, SCREEN_MAIN_MENU);
}

TEST_F(MenuScreensTest, DifficultyStartsTheGetReadySecond) {
    const struct {
        float x;
        int difficulty;
    } buttons[] = {{-100, 0}, {100, 1}, {300, 2}};
    for (const auto& b : buttons) {
        m_app->m_screenState = SCREEN_MISSION_SELECT;
        // The background is misplaced on purpose: a difficulty click must put its scale back to 1.
        World().m_backgroundPicture->SetPlacement(5, 5, 2, 2);
        ClickAt(b.x, -300);
        EXPECT_EQ(m_app->m_screenState, SCREEN_GET_READY);
        EXPECT_EQ(World().m_difficulty, b.difficulty);
        EXPECT_EQ(Flag(WF_MUSIC_RESTART), 1);
        EXPECT_EQ(Flag(WF_CLICK_SOUND), 1);
        EXPECT_EQ(World().m_backgroundPicture->m_scaleX, 1.0f);
    }
}

TEST_F(MenuScreensTest, GetReadyResetsEveryUpdateAndKeepsTheClickForPlay) {
    m_app->m_screenState = SCREEN_GET_READY;
    World().m_money = 5;
    Flag(WF_PAUSED) = 1;
    m_app->m_mouseClicked = 1;
    // Each update on this screen resets money, pause and the last wave from entry 0 of the start
    // tables, so a stale value never reaches play.
    m_app->UpdateGetReady(0.5f);
    EXPECT_EQ(World().m_money, World().m_startMoney[0]);
    EXPECT_EQ(Flag(WF_PAUSED), 0);
    EXPECT_EQ(World().m_lastWave, World().m_waveCount[0]);
    EXPECT_EQ(m_app->m_screenState, SCREEN_GET_READY);
    m_app->UpdateGetReady(0.5f);
    // The two half-second updates make exactly 1.0 s; the screen leaves only once the total is
    // above 1 s, as after the extra 0.01 s.
    EXPECT_EQ(m_app->m_screenState, SCREEN_GET_READY) << "exactly 1 s is not yet more than 1 s";
    m_app->UpdateGetReady(0.01f);
    EXPECT_EQ(m_app->m_screenState, SCREEN_PLAYING);
    // The click is kept, so the playing screen's first update still sees it.
    EXPECT_EQ(m_app->m_mouseClicked, 1);
}

}  // namespace
}  // namespace apptest
