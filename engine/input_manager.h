#pragma once
// Mouse and keyboard, polled once per game update. The mouse turns the
// buffered events of each poll into a cursor in client pixels and into
// whether the left button went down.
#include <memory>

#include "platform/dinput.h"
#include "platform/win_types.h"

enum InputDeviceFlags : unsigned {
    INPUT_DEVICE_KEYBOARD = 1,
    INPUT_DEVICE_MOUSE = 2,
    INPUT_DEVICE_JOYSTICK = 4,
};

struct CIntPoint {
    int x = 0;
    int y = 0;
};

class CKeyboard {
public:
    CKeyboard(IDirectInput8* directInput, HWND window);
    ~CKeyboard();
    CKeyboard(const CKeyboard&) = delete;
    CKeyboard& operator=(const CKeyboard&) = delete;

    // Reads the state bytes, acquiring the device again when it was lost.
    bool Update();
    // Gives the device up and clears the state bytes.
    void Unacquire();
    // One byte per scan code, 0x80 set while the key is down.
    const BYTE* KeyState() const { return m_keyState; }

private:
    std::unique_ptr<IDirectInputDevice8> m_device;
    BYTE m_keyState[256] = {};
};

class CMouse {
public:
    static constexpr int kEventSlots = 16;

    CMouse(IDirectInput8* directInput, HWND window, bool exclusive);
    ~CMouse();
    CMouse(const CMouse&) = delete;
    CMouse& operator=(const CMouse&) = delete;

    // One poll: reads up to 16 buffered events, moving the cursor by their
    // relative motion. False when a lost device could not be acquired again.
    bool Update();
    // Client pixels, origin top-left, y down; within 0..width and 0..height.
    CIntPoint GetPosition() const { return m_position; }
    // The left button went down during the events of the last poll.
    bool LeftButtonPressed() const;
    void Unacquire();

private:
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<IDirectInputDevice8> m_device;
    DIDEVICEOBJECTDATA m_events[kEventSlots] = {};
    CIntPoint m_position;
};

// Never created by the game; only the flag exists.
class CJoystick {
public:
    bool Update() { return false; }
    void Unacquire() {}
};

class CInputManager {
public:
    CInputManager();
    ~CInputManager();
    CInputManager(const CInputManager&) = delete;
    CInputManager& operator=(const CInputManager&) = delete;

    // Makes the input object and the devices of `flags`. False only when the
    // input object cannot be made.
    bool Create(HWND window, HINSTANCE instance, unsigned flags);
    // Polls keyboard, then mouse, then joystick.
    void Update();
    // Null when no mouse was made.
    CMouse* GetMouse() const { return m_mouse.get(); }
    CKeyboard* GetKeyboard() const { return m_keyboard.get(); }
    void Unacquire();
    bool Release();

private:
    std::unique_ptr<CKeyboard> m_keyboard;
    std::unique_ptr<CMouse> m_mouse;
    std::unique_ptr<CJoystick> m_joystick;
    std::unique_ptr<IDirectInput8> m_directInput;
};
