// Every screen's drawing on a real GL context: each draws a full frame in
// every state it can be in, maps without gates or background included, and
// the quit state draws nothing at all.
#include <GL/gl.h>

#include "app_fixture.h"
#include "world/cc_picture.h"

namespace apptest {
namespace {

class ScreenDrawingTest : public AppTest {
protected:
    // Clears to a colour that no screen draws, then draws the current screen.
    qvtest::Rgba DrawOverSentinel(int x = 0, int y = 0) {
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        m_app->Draw();
        return qvtest::ReadPixel(x, y);
    }
    static bool IsSentinel(const qvtest::Rgba& p) { return qvtest::Near(p, 255, 0, 255); }
};

TEST_F(ScreenDrawingTest, EveryScreenDrawsAWholeFrame) {
    const int screens[] = {SCREEN_LOADING, SCREEN_MAIN_MENU, SCREEN_MISSION_SELECT,
                           SCREEN_GET_READY, SCREEN_PLAYING};
    for (int screen : screens) {
        m_app->m_screenState = screen;
        const qvtest::Rgba centre = DrawOverSentinel();
        EXPECT_FALSE(IsSentinel(centre)) << "screen " << screen;
        EXPECT_FALSE(qvtest::Near(centre, 0, 0, 0)) << "screen " << screen << " only cleared";
        EXPECT_EQ(CCRenderer::GetInstance()->GetQueuedVertexCount(), 0) << "ends with Flush";
    }
    m_app->m_screenState = SCREEN_HELP;
    for (int page = 0; page < 4; ++page) {
        m_app->m_helpPage = page;
        const qvtest::Rgba centre = DrawOverSentinel();
        EXPECT_FALSE(IsSentinel(centre) || qvtest::Near(centre, 0, 0, 0)) << "help page " << page;
    }
}

TEST_F(ScreenDrawingTest, QuitAndUnusedStatesDrawNothing) {
    for (int screen : {static_cast<int>(SCREEN_QUIT), 0, 3, 7, 10}) {
        m_app->m_screenState = screen;
        EXPECT_TRUE(IsSentinel(DrawOverSentinel())) << "screen " << screen;
    }
}

TEST_F(ScreenDrawingTest, PlayingWithEveryDialogAndButtonState) {
    m_app->m_screenState = SCREEN_PLAYING;
    const qvtest::Rgba plain = DrawOverSentinel(-300, 350);
    Flag(WF_PAUSED) = 1;
    EXPECT_FALSE(qvtest::Near(DrawOverSentinel(-300, 350), plain.r, plain.g, plain.b, 0))
        << "the pause button shows the paused image";
    for (int dialog : {WF_MENU_OPEN, WF_GAME_OVER, WF_LEVEL_COMPLETED}) Flag(dialog) = 1;
    Flag(WF_FAST_MODE) = 1;
    Flag(WF_SOUND_MUTED) = 1;
    EXPECT_FALSE(IsSentinel(DrawOverSentinel()));
    for (int& flag : World().m_flags) flag = 0;
}

// A saved game may name any of the 30 maps; maps 50 to 59 have neither gates
// nor a background, and no thumbnail.
TEST_F(ScreenDrawingTest, MapsBeyondTheCampaignDrawSafely) {
    World().m_mission = 55;
    m_app->ResetLevel();
    EXPECT_EQ(World().m_backgroundPicture, nullptr);
    m_app->m_screenState = SCREEN_PLAYING;
    DrawOverSentinel();
    m_app->m_screenState = SCREEN_MISSION_SELECT;
    DrawOverSentinel();
    World().m_mission = 0;
    m_app->ResetLevel();
}

}  // namespace
}  // namespace apptest
