// The mouse as the game sees it: the cursor summed from relative motion and
// clamped to the client area, the left press of a poll, the 16-event buffer,
// and losing the device with the focus.
#include "engine/input_manager.h"
#include "input_fixture.h"

namespace {

class Mouse : public InputWindow {
protected:
    void Start() {
        ASSERT_TRUE(m_input.Create(Handle(), nullptr, INPUT_DEVICE_KEYBOARD | INPUT_DEVICE_MOUSE));
        ASSERT_NE(m_input.GetMouse(), nullptr);
        Focus(true);
        m_input.Update();  // acquires
    }
    CIntPoint Poll() {
        m_input.Update();
        return m_input.GetMouse()->GetPosition();
    }
    bool Pressed() const { return m_input.GetMouse()->LeftButtonPressed(); }

    CInputManager m_input;
};

TEST_F(Mouse, StartsAtTheCentreOfTheClientArea) {
    for (auto [w, h, x, y] : {std::tuple{1024, 768, 512, 384}, std::tuple{1280, 768, 640, 384},
                              std::tuple{801, 601, 400, 300}}) {
        Open(w, h);
        CInputManager input;
        input.Create(Handle(), nullptr, INPUT_DEVICE_MOUSE);
        EXPECT_EQ(input.GetMouse()->GetPosition().x, x);
        EXPECT_EQ(input.GetMouse()->GetPosition().y, y);
    }
}

TEST_F(Mouse, SumsRelativeMotionAndClampsToTheEdgesIncluded) {
    Start();
    Motion(-502, 0);
    EXPECT_EQ(Poll().x, 10);
    Motion(-50, 0);
    EXPECT_EQ(Poll().x, 0);
    Motion(5000, 0);
    EXPECT_EQ(Poll().x, 1024);  // one past the last column
    Motion(0, -1000);
    EXPECT_EQ(Poll().y, 0);
    Motion(3, 768 + 50);
    CIntPoint p = Poll();
    EXPECT_EQ(p.x, 1024);
    EXPECT_EQ(p.y, 768);
    // Clamped after every event, not after the sum: +2000 then -100 leaves
    // the cursor 100 from the edge.
    Motion(-512, -384);
    Poll();
    Motion(2000, 0);
    Motion(-100, 0);
    EXPECT_EQ(Poll().x, 924);
    // Huge motions do not wrap.
    Motion(0x7FFFFFFF, -0x7FFFFFFF);
    p = Poll();
    EXPECT_EQ(p.x, 1024);
    EXPECT_EQ(p.y, 0);
}

TEST_F(Mouse, PressOfAPollCountsWhateverFollowsIt) {
    Start();
    Click();  // press and release between two polls
    Poll();
    EXPECT_TRUE(Pressed());
    EXPECT_TRUE(Pressed());  // stays until the next poll
    Poll();
    EXPECT_FALSE(Pressed());

    Button(SDL_BUTTON_LEFT, true);
    Poll();
    EXPECT_TRUE(Pressed());
    Poll();  // held: no further events, no further press
    EXPECT_FALSE(Pressed());
    Button(SDL_BUTTON_LEFT, false);  // a release alone is no press
    Poll();
    EXPECT_FALSE(Pressed());

    Click();
    Click();
    Poll();
    EXPECT_TRUE(Pressed());
}

TEST_F(Mouse, OtherButtonsAndTheWheelNeitherMoveNorPress) {
    Start();
    CIntPoint before = Poll();
    Click(SDL_BUTTON_RIGHT);
    Click(SDL_BUTTON_MIDDLE);
    Wheel(3);
    Wheel(-1);
    CIntPoint after = Poll();
    EXPECT_FALSE(Pressed());
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    // An idle poll changes nothing.
    after = Poll();
    EXPECT_FALSE(Pressed());
    EXPECT_EQ(after.x, before.x);
}

TEST_F(Mouse, BufferHoldsSixteenEventsAndDropsTheRest) {
    Start();
    for (int i = 0; i < 20; ++i) Motion(1, 0);
    EXPECT_EQ(Poll().x, 512 + 16);
    EXPECT_EQ(Poll().x, 512 + 16);  // the four beyond were dropped, not delayed
    // A motion in both axes is two events: eight of them fill the buffer and
    // the press after them is lost.
    for (int i = 0; i < 8; ++i) Motion(1, 1);
    Click();
    CIntPoint p = Poll();
    EXPECT_EQ(p.x, 512 + 24);
    EXPECT_EQ(p.y, 384 + 8);
    EXPECT_FALSE(Pressed());
}

TEST_F(Mouse, LosesInputWithTheFocusAndTakesItBackWhenTheFocusReturns) {
    Start();
    Motion(10, 0);
    Focus(false);  // unread events go with the device
    Motion(10, 0);
    Click();
    EXPECT_FALSE(m_input.GetMouse()->Update());
    EXPECT_EQ(m_input.GetMouse()->GetPosition().x, 512);
    EXPECT_FALSE(Pressed());
    EXPECT_FALSE(m_input.GetMouse()->Update());  // and again, while in the background
    Focus(true);
    Motion(7, 0);  // not acquired yet: nobody is listening
    EXPECT_TRUE(m_input.GetMouse()->Update());
    Motion(5, 0);
    Click();
    EXPECT_EQ(Poll().x, 517);
    EXPECT_TRUE(Pressed());
}

TEST_F(Mouse, ManagerWithoutDevicesAndReleasedManagerDoNothing) {
    CInputManager idle;
    idle.Update();
    idle.Unacquire();
    EXPECT_TRUE(idle.Release());
    EXPECT_EQ(idle.GetMouse(), nullptr);

    Start();
    EXPECT_TRUE(m_input.Release());
    EXPECT_TRUE(m_input.Release());
    EXPECT_EQ(m_input.GetMouse(), nullptr);
    m_input.Update();
    // Created again after a release, as for a new window.
    Start();
    Motion(1, 1);
    EXPECT_EQ(Poll().x, 513);
}

TEST_F(Mouse, ConstructorOnNoWindowLeavesAMouseThatReadsNothing) {
    std::unique_ptr<IDirectInput8> di;
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &di, nullptr),
              DI_OK);
    CMouse mouse(di.get(), nullptr, true);
    EXPECT_EQ(mouse.GetPosition().x, 0);
    EXPECT_FALSE(mouse.Update());
    EXPECT_FALSE(mouse.LeftButtonPressed());
    CMouse orphan(nullptr, Handle(), true);
    EXPECT_FALSE(orphan.Update());
}

}  // namespace
