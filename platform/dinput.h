#pragma once
// The input-device interface the game's mouse and keyboard are written
// against: buffered relative mouse events and the keyboard's state bytes, fed
// from the window's SDL events (the mouse in relative mode while it is held
// exclusively). Devices are acquired, lost when their window leaves the
// foreground, and acquired again by their owner.
#include <cstdint>
#include <memory>

#include "platform/error_names.h"
#include "platform/win_types.h"

using BYTE = std::uint8_t;

#ifndef QV_GUID_DEFINED
#define QV_GUID_DEFINED
// Names a device, an interface or a property; only compared for equality.
struct GUID {
    DWORD id;
};
inline constexpr bool operator==(const GUID& a, const GUID& b) {
    return a.id == b.id;
}
#endif

inline constexpr GUID IID_IDirectInput8A{0x0800A};
inline constexpr GUID GUID_SysKeyboard{1};
inline constexpr GUID GUID_SysMouse{2};
inline constexpr GUID DIPROP_BUFFERSIZE{0x100};

inline constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

inline constexpr DWORD DISCL_EXCLUSIVE = 0x01;
inline constexpr DWORD DISCL_NONEXCLUSIVE = 0x02;
inline constexpr DWORD DISCL_FOREGROUND = 0x04;
inline constexpr DWORD DISCL_BACKGROUND = 0x08;
inline constexpr DWORD DISCL_NOWINKEY = 0x10;

inline constexpr DWORD DIPH_DEVICE = 0;

// Object offsets of the mouse's axes and buttons in its data format.
inline constexpr DWORD DIMOFS_X = 0;
inline constexpr DWORD DIMOFS_Y = 4;
inline constexpr DWORD DIMOFS_Z = 8;
inline constexpr DWORD DIMOFS_BUTTON0 = 12;
inline constexpr DWORD DIMOFS_BUTTON1 = 13;
inline constexpr DWORD DIMOFS_BUTTON2 = 14;
inline constexpr DWORD DIMOFS_BUTTON3 = 15;

// One buffered event: which axis or button, its value (relative motion, or
// 0x80 set while a button is down), time in ms, sequence number.
struct DIDEVICEOBJECTDATA {
    DWORD dwOfs;
    DWORD dwData;
    DWORD dwTimeStamp;
    DWORD dwSequence;
    std::uintptr_t uAppData;
};

struct DIPROPHEADER {
    DWORD dwSize;
    DWORD dwHeaderSize;
    DWORD dwObj;
    DWORD dwHow;
};

struct DIPROPDWORD {
    DIPROPHEADER diph;
    DWORD dwData;
};

// The data formats; a device takes only its own kind's.
struct DIDATAFORMAT {
    int kind;
};
extern const DIDATAFORMAT c_dfDIKeyboard;
extern const DIDATAFORMAT c_dfDIMouse;

// Keyboard scan codes of the keyboard state (the PC set-1 codes; the
// extended keys carry 0x80).
inline constexpr int DIK_ESCAPE = 0x01;
inline constexpr int DIK_RETURN = 0x1C;
inline constexpr int DIK_SPACE = 0x39;
inline constexpr int DIK_A = 0x1E;
inline constexpr int DIK_LEFT = 0xCB;

class IDirectInputDevice8 {
public:
    virtual ~IDirectInputDevice8() = default;

    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    // A window is needed; DISCL_FOREGROUND devices work only while that
    // window has the focus.
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    // DIPROP_BUFFERSIZE on the whole device (DIPH_DEVICE): how many events
    // wait between reads; what arrives beyond that is dropped.
    virtual HRESULT SetProperty(const GUID& property, const DIPROPHEADER* header) = 0;
    // DIERR_OTHERAPPHASPRIO while a foreground device's window is in the
    // background; S_FALSE when already acquired.
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    // The immediate state (the keyboard's 256 bytes).
    virtual HRESULT GetDeviceState(DWORD size, void* data) = 0;
    // Takes up to *count buffered events, oldest first, and sets *count to
    // how many. DI_BUFFEROVERFLOW when events were dropped since the last
    // read; DIERR_INPUTLOST once after the device was lost, then
    // DIERR_NOTACQUIRED until it is acquired again.
    virtual HRESULT GetDeviceData(DWORD objectSize, DIDEVICEOBJECTDATA* data, DWORD* count,
                                  DWORD flags) = 0;
};

class IDirectInput8 {
public:
    // GUID_SysMouse or GUID_SysKeyboard.
    HRESULT CreateDevice(const GUID& device, std::unique_ptr<IDirectInputDevice8>* created,
                         void* outer);
};

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, const GUID& iid,
                           std::unique_ptr<IDirectInput8>* directInput, void* outer);
