// The input devices beneath the mouse and keyboard: acquisition rules, the
// results of buffered reads, and the keyboard's state bytes.
#include "engine/input_manager.h"
#include "input_fixture.h"

namespace {

// Each test gets a DirectInput object of its own on top of the window InputWindow opens. Devices
// made from it read the events that the fixture's Focus, Motion, Button and Key helpers dispatch.
class Devices : public InputWindow {
protected:
    void SetUp() override {
        InputWindow::SetUp();
        ASSERT_EQ(
            DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &m_di, nullptr),
            DI_OK);
    }
    // Sets the mouse up in the order an acquire needs: data format, then cooperative level, then
    // buffer size in events. EXPECT is used rather than ASSERT because googletest's ASSERT macros
    // only work in functions returning void. A failed step is recorded and the half-made device is
    // still returned.
    std::unique_ptr<IDirectInputDevice8> BufferedMouse(DWORD events) {
        std::unique_ptr<IDirectInputDevice8> mouse;
        EXPECT_EQ(m_di->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
        EXPECT_EQ(mouse->SetDataFormat(&c_dfDIMouse), DI_OK);
        EXPECT_EQ(mouse->SetCooperativeLevel(Handle(),
                                             DISCL_EXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY),
                  DI_OK);
        // dwObj 0 with DIPH_DEVICE addresses the whole device rather than one object, so `events`
        // sizes its single buffer. With 4, the fifth queued event is dropped.
        DIPROPDWORD size{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, events};
        EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
        return mouse;
    }
    // count is reset to 1 on every call because GetDeviceData writes back how many events it
    // returned. After an empty read count holds 0, and without the reset the next read would ask
    // for none. Flags 0 removes the events it reads.
    static HRESULT ReadOne(IDirectInputDevice8& device, DIDEVICEOBJECTDATA& event, DWORD& count) {
        count = 1;
        return device.GetDeviceData(sizeof(DIDEVICEOBJECTDATA), &event, &count, 0);
    }
    std::unique_ptr<IDirectInput8> m_di;
};

TEST_F(Devices, CreationChecksVersionInterfaceAndDevice) {
    std::unique_ptr<IDirectInput8> di;
    // A version below DIRECTINPUT_VERSION is refused, and the out pointer stays empty.
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &di, nullptr), E_NOINTERFACE);
    EXPECT_EQ(di, nullptr);
    std::unique_ptr<IDirectInputDevice8> device;
    // An unknown GUID gets DIERR_DEVICENOTREG. A mouse rejects the keyboard format, and it also
    // rejects exclusive together with non-exclusive, or a null window.
    EXPECT_EQ(m_di->CreateDevice(GUID{99}, &device, nullptr), DIERR_DEVICENOTREG);
    ASSERT_EQ(m_di->CreateDevice(GUID_SysMouse, &device, nullptr), DI_OK);
    EXPECT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM);  // no format, no window yet
    EXPECT_EQ(device->SetCooperativeLevel(Handle(),
                                          DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
              DIERR_INVALIDPARAM);
    EXPECT_EQ(device->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_FOREGROUND),
              DIERR_INVALIDPARAM);
}

// A DISCL_FOREGROUND device acquires only while the window has the focus. Without the focus,
// Acquire reports DIERR_OTHERAPPHASPRIO and reads report not acquired.
TEST_F(Devices, ForegroundDeviceAcquiresOnlyWithTheFocus) {
    auto mouse = BufferedMouse(16);
    Focus(false);
    EXPECT_EQ(mouse->Acquire(), DIERR_OTHERAPPHASPRIO);
    DIDEVICEOBJECTDATA event{};
    DWORD count = 0;
    EXPECT_EQ(ReadOne(*mouse, event, count), DIERR_NOTACQUIRED);
    Focus(true);
    EXPECT_EQ(mouse->Acquire(), DI_OK);
    // A second Acquire while acquired reports S_FALSE, and a read of the empty buffer is DI_OK
    // with count 0.
    EXPECT_EQ(mouse->Acquire(), S_FALSE);
    EXPECT_EQ(ReadOne(*mouse, event, count), DI_OK);
    EXPECT_EQ(count, 0u);
    // Losing the focus is reported once as lost, then as not acquired.
    Focus(false);
    EXPECT_EQ(ReadOne(*mouse, event, count), DIERR_INPUTLOST);
    EXPECT_EQ(ReadOne(*mouse, event, count), DIERR_NOTACQUIRED);
    // Given up by its owner it is simply not acquired.
    Focus(true);
    // A release by the owner itself never reports DIERR_INPUTLOST, unlike the loss of focus above.
    mouse->Acquire();
    mouse->Unacquire();
    EXPECT_EQ(ReadOne(*mouse, event, count), DIERR_NOTACQUIRED);
}

// Worked case with a buffer of 4. The motion (3, -2) queues an X and a Y event sharing one
// sequence number, and the left press and release add two more, filling the buffer, so the wheel
// event is lost. The read that returns the four reports DI_BUFFEROVERFLOW and the next read is
// DI_OK, so the overflow is reported once.
TEST_F(Devices, BufferedReadsInOrderAndReportsTheOverflow) {
    auto mouse = BufferedMouse(4);
    Focus(true);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    Motion(3, -2);  // two events, one sequence number
    Button(SDL_BUTTON_LEFT, true);
    Button(SDL_BUTTON_LEFT, false);
    Wheel(1);  // the fifth: dropped
    DIDEVICEOBJECTDATA events[8] = {};
    DWORD count = 8;
    EXPECT_EQ(mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), events, &count, 0),
              DI_BUFFEROVERFLOW);
    ASSERT_EQ(count, 4u);
    EXPECT_EQ(events[0].dwOfs, DIMOFS_X);
    // Axis data is a signed delta carried in the DWORD, hence the cast back to LONG.
    EXPECT_EQ(static_cast<LONG>(events[0].dwData), 3);
    EXPECT_EQ(events[1].dwOfs, DIMOFS_Y);
    EXPECT_EQ(static_cast<LONG>(events[1].dwData), -2);
    EXPECT_EQ(events[0].dwSequence, events[1].dwSequence);
    EXPECT_EQ(events[2].dwOfs, DIMOFS_BUTTON0);
    // A button event carries 0x80 when down and 0 when up.
    EXPECT_EQ(events[2].dwData, 0x80u);
    EXPECT_EQ(events[3].dwData, 0u);
    EXPECT_GT(events[3].dwSequence, events[2].dwSequence);
    count = 8;
    EXPECT_EQ(mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), events, &count, 0), DI_OK);
    EXPECT_EQ(count, 0u);
    // A record size other than sizeof(DIDEVICEOBJECTDATA) is rejected.
    EXPECT_EQ(mouse->GetDeviceData(12, events, &count, 0), DIERR_INVALIDPARAM);
    // The size cannot change while acquired, nor grow without bound.
    DIPROPDWORD size{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 16};
    EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DIERR_ACQUIRED);
    mouse->Unacquire();
    size.dwData = 0xFFFFFFFF;
    EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DIERR_INVALIDPARAM);
}

// Motion stamped with another window's ID is not queued, so the read stays empty.
TEST_F(Devices, EventsOfAnotherWindowAreNotTheGamesInput) {
    auto mouse = BufferedMouse(16);
    Focus(true);
    mouse->Acquire();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = Id() + 100;
    e.motion.xrel = 5;
    platform::DispatchToListeners(e);
    DIDEVICEOBJECTDATA event{};
    DWORD count = 0;
    EXPECT_EQ(ReadOne(*mouse, event, count), DI_OK);
    EXPECT_EQ(count, 0u);
}

// The keyboard, reached through CInputManager, exposes one state byte per DIK code, 0x80 while the
// key is held. Escape pressed and released between two updates reads 0. The bytes therefore give
// the state at the update, not the presses seen since the last one.
TEST_F(Devices, KeyboardKeepsTheStateBytesWhileItHasTheFocus) {
    CInputManager input;
    ASSERT_TRUE(input.Create(Handle(), nullptr, INPUT_DEVICE_KEYBOARD));
    CKeyboard* keyboard = input.GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_FALSE(keyboard->Update());  // the window has not had the focus yet
    Focus(true);
    EXPECT_TRUE(keyboard->Update());
    Key(SDL_SCANCODE_A, true);
    Key(SDL_SCANCODE_LEFT, true);
    Key(SDL_SCANCODE_ESCAPE, true);
    Key(SDL_SCANCODE_ESCAPE, false);
    EXPECT_TRUE(keyboard->Update());
    EXPECT_EQ(keyboard->KeyState()[DIK_A], 0x80);
    EXPECT_EQ(keyboard->KeyState()[DIK_LEFT], 0x80);
    EXPECT_EQ(keyboard->KeyState()[DIK_ESCAPE], 0x00);
    EXPECT_EQ(keyboard->KeyState()[DIK_SPACE], 0x00);
    Focus(false);
    // Update returns false while the focus is away. When the focus returns, the held A reads 0
    // again.
    EXPECT_FALSE(keyboard->Update());
    Focus(true);
    EXPECT_TRUE(keyboard->Update());
    EXPECT_EQ(keyboard->KeyState()[DIK_A], 0x00);  // held keys went with the focus
    Key(SDL_SCANCODE_SPACE, true);
    // CInputManager::Update also refreshes the keyboard, and Unacquire leaves its state bytes at
    // 0.
    input.Update();
    EXPECT_EQ(keyboard->KeyState()[DIK_SPACE], 0x80);
    input.Unacquire();
    EXPECT_EQ(keyboard->KeyState()[DIK_SPACE], 0x00);
}

}  // namespace
