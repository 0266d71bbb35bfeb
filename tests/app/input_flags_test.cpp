// The centred cursor and the three click flags as ProcessInput makes them from
// each mouse reading, and the frame time handed to the screens.
#include "app_fixture.h"

namespace apptest {
namespace {

struct Flags {
    int down, pressed, clicked;
    bool operator==(const Flags& o) const {
        return down == o.down && pressed == o.pressed && clicked == o.clicked;
    }
};
std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "{down " << f.down << ", pressed " << f.pressed << ", clicked " << f.clicked
               << "}";
}

class InputFlagsTest : public AppTest {
protected:
    Flags Read(bool leftPressed, int x = 512, int y = 384) {
        m_app->ReadMouse(x, y, leftPressed);
        return {m_app->m_mouseDown, m_app->m_mousePressed, m_app->m_mouseClicked};
    }
};

TEST_F(InputFlagsTest, CursorIsCentredWithYUp) {
    const struct {
        int clientX, clientY;
        float x, y;
    } cases[] = {
        {0, 0, -512, 384},
        {1024, 768, 512, -384},
        {512, 384, 0, 0},
        {100, 700, -412, -316},
    };
    for (const auto& c : cases) {
        m_app->ReadMouse(c.clientX, c.clientY, false);
        EXPECT_EQ(m_app->m_cursorX, c.x) << c.clientX;
        EXPECT_EQ(m_app->m_cursorY, c.y) << c.clientY;
    }
    // Halves are whole numbers: a wide screen centres on 640.
    World().m_screenWidth = 1280;
    m_app->ReadMouse(0, 0, false);
    EXPECT_EQ(m_app->m_cursorX, -640);
    World().m_screenWidth = 1024;
}

// A press event gives the press flag on its frame and the click on the next
// frame without one, whether the button was released meanwhile or is held:
// the reading only tells whether a press event came.
TEST_F(InputFlagsTest, PressThenClickOnTheFollowingFrame) {
    EXPECT_EQ(Read(false), (Flags{0, 0, 0}));
    EXPECT_EQ(Read(true), (Flags{1, 1, 0}));
    EXPECT_EQ(Read(false), (Flags{0, 0, 1}));
    // Nothing consumes the click here, so it stays; a held button makes no
    // further press events and so no second click.
    EXPECT_EQ(Read(false), (Flags{0, 0, 1}));
    m_app->m_mouseClicked = 0;
    EXPECT_EQ(Read(false), (Flags{0, 0, 0}));
}

TEST_F(InputFlagsTest, PressesInConsecutivePollsClickOnce) {
    EXPECT_EQ(Read(true), (Flags{1, 1, 0}));
    m_app->m_mousePressed = 0;  // consumed by a screen
    EXPECT_EQ(Read(true), (Flags{1, 1, 0}));
    EXPECT_EQ(Read(false), (Flags{0, 0, 1}));
    // A new press clears an unconsumed click.
    EXPECT_EQ(Read(true), (Flags{1, 1, 0}));
}

TEST_F(InputFlagsTest, TheFrameTimeIsTheWholeMillisecondsWithoutClamping) {
    m_app->m_screenState = SCREEN_HELP;
    m_app->m_screenTimer = 0.05f;
    m_app->Update(0);
    EXPECT_EQ(m_app->m_screenTimer, 0.05f);
    m_app->Update(30);
    EXPECT_FLOAT_EQ(m_app->m_screenTimer, 0.08f);

    // The first frame after a long stall gets the whole stall: the get-ready
    // second passes in one update.
    m_app->m_screenState = SCREEN_GET_READY;
    m_app->m_screenTimer = 0.0f;
    m_app->Update(10000);
    EXPECT_EQ(m_app->m_screenState, SCREEN_PLAYING);
    EXPECT_EQ(m_app->m_screenTimer, 0.0f);
}

}  // namespace
}  // namespace apptest
