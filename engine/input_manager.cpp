/*
 * Wraps DirectInput devices behind a manager that creates them, polls them once per update and
 * gives them up. The keyboard copies the whole key-state array on each poll. The mouse reads
 * buffered events one at a time, moving a clamped cursor, and keeps them until the next poll so
 * that the button can be asked about. Release unacquires and frees the devices before the
 * DirectInput object that made them.
 */
#include "engine/input_manager.h"

#include <cstring>

#include "platform/window.h"

// ------------------------------------------------------------------ CKeyboard

CKeyboard::CKeyboard(IDirectInput8* directInput, HWND window) {
    // Every result is ignored: a device that could not be set up simply
    // reads nothing.
    if (!directInput || FAILED(directInput->CreateDevice(GUID_SysKeyboard, &m_device, nullptr))) {
        m_device.reset();
        return;
    }
    m_device->SetDataFormat(&c_dfDIKeyboard);
    m_device->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    m_device->Acquire();
}

CKeyboard::~CKeyboard() {
    if (m_device) m_device->Unacquire();
}

bool CKeyboard::Update() {
    if (!m_device) return false;
    // A lost device fails the first read; it is acquired again and read once more, and false means
    // neither read succeeded.
    if (SUCCEEDED(m_device->GetDeviceState(sizeof m_keyState, m_keyState))) return true;
    if (FAILED(m_device->Acquire())) return false;
    return SUCCEEDED(m_device->GetDeviceState(sizeof m_keyState, m_keyState));
}

void CKeyboard::Unacquire() {
    if (m_device) m_device->Unacquire();
    // Cleared so that no key reads as held while the device is given up.
    std::memset(m_keyState, 0, sizeof m_keyState);
}

// --------------------------------------------------------------------- CMouse

CMouse::CMouse(IDirectInput8* directInput, HWND window, bool exclusive) {
    RECT client{0, 0, 0, 0};
    if (GetClientRect(window, &client)) {
        m_width = client.right - client.left;
        m_height = client.bottom - client.top;
    }
    // The cursor starts at the client centre; a failed GetClientRect leaves the size at 0 and pins
    // the cursor to (0, 0).
    m_position = {m_width / 2, m_height / 2};
    if (!directInput || FAILED(directInput->CreateDevice(GUID_SysMouse, &m_device, nullptr))) {
        m_device.reset();
        return;
    }
    m_device->SetDataFormat(&c_dfDIMouse);
    m_device->SetCooperativeLevel(window, exclusive
                                              ? DISCL_EXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY
                                              : DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    DIPROPDWORD size;
    size.diph.dwSize = sizeof(DIPROPDWORD);
    size.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    size.diph.dwObj = 0;
    size.diph.dwHow = DIPH_DEVICE;
    // DirectInput takes the buffer size only before Acquire; it equals the slots read per poll.
    size.dwData = kEventSlots;
    m_device->SetProperty(DIPROP_BUFFERSIZE, &size.diph);
    m_device->Acquire();
}

CMouse::~CMouse() {
    if (m_device) m_device->Unacquire();
}

bool CMouse::Update() {
    // Cleared first so that LeftButtonPressed sees only this poll's events.
    std::memset(m_events, 0, sizeof m_events);
    if (!m_device) return false;
    for (DIDEVICEOBJECTDATA& slot : m_events) {
        DWORD count = 1;
        HRESULT hr = m_device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), &slot, &count, 0);
        if (hr == DIERR_INPUTLOST || hr == DIERR_NOTACQUIRED) {
            m_device->Acquire();
            count = 1;
            hr = m_device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), &slot, &count, 0);
            if (FAILED(hr)) return false;
        }
        // A count of 0 means the buffer is empty; at most kEventSlots events are taken, and any
        // more wait for the next poll.
        if (FAILED(hr) || count == 0) break;
        // The data of an axis is a signed relative motion; the sum is taken
        // wide so that no motion, however large, can wrap the cursor.
        long long x = m_position.x;
        long long y = m_position.y;
        // The cast turns dwData 0xFFFFFFFB into a motion of -5. The clamp below keeps the cursor
        // within 0..width: x 1270 plus 30 on a 1280-wide client gives 1280.
        if (slot.dwOfs == DIMOFS_X) x += static_cast<LONG>(slot.dwData);
        if (slot.dwOfs == DIMOFS_Y) y += static_cast<LONG>(slot.dwData);
        m_position.x = static_cast<int>(x < 0 ? 0 : (x > m_width ? m_width : x));
        m_position.y = static_cast<int>(y < 0 ? 0 : (y > m_height ? m_height : y));
    }
    return true;
}

bool CMouse::LeftButtonPressed() const {
    for (const DIDEVICEOBJECTDATA& slot : m_events) {
        // Bit 0x80 of a button's data is set for a press; cleared slots carry offset 0, the X
        // axis, so they never match.
        if (slot.dwOfs == DIMOFS_BUTTON0 && (slot.dwData & 0x80)) return true;
    }
    return false;
}

void CMouse::Unacquire() {
    if (m_device) m_device->Unacquire();
}

// -------------------------------------------------------------- CInputManager

CInputManager::CInputManager() = default;

CInputManager::~CInputManager() {
    Release();
}

bool CInputManager::Create(HWND window, HINSTANCE instance, unsigned flags) {
    // A second Create (a new window) starts from nothing.
    Release();
    if (FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A, &m_directInput,
                                  nullptr))) {
        m_directInput.reset();
        return false;
    }
    if (flags & INPUT_DEVICE_KEYBOARD) {
        m_keyboard = std::make_unique<CKeyboard>(m_directInput.get(), window);
    }
    if (flags & INPUT_DEVICE_MOUSE) {
        // The mouse is always made exclusive, and no joystick is ever made here.
        m_mouse = std::make_unique<CMouse>(m_directInput.get(), window, true);
    }
    return true;
}

void CInputManager::Update() {
    if (m_keyboard) m_keyboard->Update();
    if (m_mouse) m_mouse->Update();
    if (m_joystick) m_joystick->Update();
}

void CInputManager::Unacquire() {
    if (m_keyboard) m_keyboard->Unacquire();
    if (m_mouse) m_mouse->Unacquire();
    if (m_joystick) m_joystick->Unacquire();
}

bool CInputManager::Release() {
    Unacquire();
    // The devices go before the DirectInput object that created them.
    m_keyboard.reset();
    m_mouse.reset();
    m_joystick.reset();
    m_directInput.reset();
    return true;
}
