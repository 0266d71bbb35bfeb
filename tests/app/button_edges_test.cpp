// Every button of the main menu, the mission screen and the help screen at
// the edges of its box: a click just inside each edge acts, a click on the
// edge itself does nothing at all (the test is strict).
#include <functional>

#include "app_fixture.h"

namespace apptest {
namespace {

class ButtonEdgesTest : public AppTest {
protected:
    // Releases the app's music before the base fixture's own teardown runs.
    void TearDown() override {
        m_app->m_music.Release();
        AppTest::TearDown();
    }
    // Each click starts from the same state of its screen: mission 0 shown,
    // every mission open, the first help page.
    void Prepare(int screen) {
        // Zeroes every world flag, so a flag such as the click sound, raised by the previous
        // click, cannot show up in the next on-edge check.
        for (int& flag : World().m_flags) flag = 0;
        World().m_mission = 0;
        // With four missions unlocked the mission arrows can move from mission 0 both ways: the
        // left arrow is expected to wrap to 4 and the right one to go to 1.
        World().m_unlockedMissions = 4;
        // From help page 0 the left arrow is expected to wrap to page 3 and the right one to go to
        // page 1.
        m_app->m_helpPage = 0;
        m_app->m_screenState = screen;
    }
};

// A button's box in the screen's centred coordinates, the screen it sits on, and a check that a
// click inside it took effect.
struct Box {
    const char* name;
    int screen;
    float left, right, bottom, top;
    std::function<bool(const CCGameApp&)> acted;
};

bool Went(const CCGameApp& app, int screen) {
    return app.m_screenState == screen;
}

TEST_F(ButtonEdgesTest, JustInsideActsOnTheEdgeNothing) {
    const std::vector<Box> boxes = {
        {"new game", SCREEN_MAIN_MENU, -242, 264, 40, 167,
         [](const CCGameApp& a) { return Went(a, SCREEN_MISSION_SELECT); }},
        {"continue", SCREEN_MAIN_MENU, -242, 264, -92, 33,
         [](const CCGameApp& a) { return Went(a, SCREEN_GET_READY); }},
        {"help", SCREEN_MAIN_MENU, -242, 264, -225, -98,
         [](const CCGameApp& a) { return Went(a, SCREEN_HELP); }},
        {"quit", SCREEN_MAIN_MENU, -242, 264, -359, -230,
         [](const CCGameApp& a) { return Went(a, SCREEN_QUIT); }},
        {"Back", SCREEN_MISSION_SELECT, -400, -204, -328, -270,
         [](const CCGameApp& a) { return Went(a, SCREEN_MAIN_MENU); }},
        {"Easy", SCREEN_MISSION_SELECT, -200, -3, -328, -270,
         [](const CCGameApp& a) {
             // Each difficulty button both starts the game and sets its own difficulty: Easy 0,
             // Normal 1, Hard 2.
             return Went(a, SCREEN_GET_READY) && a.m_world->m_difficulty == 0;
         }},
        {"Normal", SCREEN_MISSION_SELECT, 4, 198, -328, -270,
         [](const CCGameApp& a) {
             return Went(a, SCREEN_GET_READY) && a.m_world->m_difficulty == 1;
         }},
        {"Hard", SCREEN_MISSION_SELECT, 203, 398, -328, -270,
         [](const CCGameApp& a) {
             return Went(a, SCREEN_GET_READY) && a.m_world->m_difficulty == 2;
         }},
        {"mission left arrow", SCREEN_MISSION_SELECT, -424, -364, -40, 40,
         [](const CCGameApp& a) { return a.m_world->m_mission == 4; }},
        {"mission right arrow", SCREEN_MISSION_SELECT, 362, 425, -40, 40,
         [](const CCGameApp& a) { return a.m_world->m_mission == 1; }},
        {"help BACK", SCREEN_HELP, -103, 96, -230, -169,
         [](const CCGameApp& a) { return Went(a, SCREEN_MAIN_MENU); }},
        {"help left arrow", SCREEN_HELP, -335, -254, -42, 44,
         [](const CCGameApp& a) { return a.m_helpPage == 3; }},
        {"help right arrow", SCREEN_HELP, 246, 336, -42, 44,
         [](const CCGameApp& a) { return a.m_helpPage == 1; }},
    };
    // Continue acts only with a saved game to continue.
    WriteFile("savetowerdata", "0\n2\n0\n300\n20\n0\n0\n");
    for (const Box& box : boxes) {
        // Midpoints are cut toward zero: for help BACK, (-103 + 96) / 2 = -3.5 gives -3; for the
        // new game height, (40 + 167) / 2 = 103.5 gives 103.
        const float midX = static_cast<float>(static_cast<int>((box.left + box.right) / 2));
        const float midY = static_cast<float>(static_cast<int>((box.bottom + box.top) / 2));
        // Four clicks one unit inside the edges, which must act, and four exactly on the edges,
        // which must change nothing.
        const struct {
            const char* where;
            float x, y;
            bool inside;
        } clicks[] = {
            {"left", box.left + 1, midY, true},     {"right", box.right - 1, midY, true},
            {"bottom", midX, box.bottom + 1, true}, {"top", midX, box.top - 1, true},
            {"left", box.left, midY, false},        {"right", box.right, midY, false},
            {"bottom", midX, box.bottom, false},    {"top", midX, box.top, false},
        };
        for (const auto& click : clicks) {
            // Every click starts afresh, since a click that acts moves the app off this screen or
            // changes its mission or help page.
            Prepare(box.screen);
            ClickAt(click.x, click.y);
            const std::string what = std::string(box.name) +
                                     (click.inside ? ", inside " : ", on ") + click.where + " edge";
            if (click.inside) {
                // An inside click is judged only by the button's own effect, not by what else it
                // changed.
                EXPECT_TRUE(box.acted(*m_app)) << what;
            } else {
                // On an edge nothing may change: the screen, the mission, the help page and the
                // click-sound flag all stay as Prepare left them.
                EXPECT_EQ(m_app->m_screenState, box.screen) << what;
                EXPECT_EQ(World().m_mission, 0) << what;
                EXPECT_EQ(m_app->m_helpPage, 0) << what;
                EXPECT_EQ(Flag(WF_CLICK_SOUND), 0) << what;
            }
        }
    }
    Prepare(SCREEN_MAIN_MENU);
    World().m_unlockedMissions = 0;
}

}  // namespace
}  // namespace apptest
