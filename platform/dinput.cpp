/*
 * Stands in for DirectInput 8's system mouse and keyboard, fed from SDL events. DirectInput8Create
 * gives the factory, whose CreateDevice builds a MouseDevice or a KeyboardDevice. Both derive from
 * Device, which registers an event listener when built, follows the window's focus and keeps the
 * acquisition state. The owner calls SetDataFormat and SetCooperativeLevel before Acquire. Once
 * acquired, the mouse queues motion, button and wheel events in a ring buffer read with
 * GetDeviceData, and the keyboard keeps a 256-byte key table read with GetDeviceState.
 */
#include "platform/dinput.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/event_listeners.h"
#include "platform/window_sdl.h"

// Only the kind matters: SetDataFormat accepts just the format whose kind matches the device, so
// the mouse format given to a keyboard fails.
const DIDATAFORMAT c_dfDIKeyboard{1};
const DIDATAFORMAT c_dfDIMouse{2};

namespace {

// What mouse and keyboard share: the window and its focus, the cooperative
// level, acquisition and loss, and the feed of SDL events.
class Device : public IDirectInputDevice8 {
public:
    // The listener captures this, so the destructor removes it; each event it receives goes
    // through OnEvent.
    explicit Device(const DIDATAFORMAT& format) : m_kind(format.kind) {
        m_listener = platform::AddEventListener([this](const SDL_Event& e) { OnEvent(e); });
    }
    ~Device() override { platform::RemoveEventListener(m_listener); }

    // Only marks the format as set; Acquire refuses until this has succeeded, and the format
    // cannot change while the device is acquired.
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override {
        if (!format || format->kind != m_kind) return DIERR_INVALIDPARAM;
        if (m_acquired) return DIERR_ACQUIRED;
        m_formatSet = true;
        return DI_OK;
    }

    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
        SDL_Window* sdl = platform::SdlWindowOf(window);
        const bool exclusive = (flags & DISCL_EXCLUSIVE) != 0;
        const bool foreground = (flags & DISCL_FOREGROUND) != 0;
        // Exactly one of each pair must be given: with both DISCL_EXCLUSIVE and DISCL_NONEXCLUSIVE
        // set, or neither, the two tests are equal and the call fails; the same holds for
        // foreground and background.
        if (!sdl || exclusive == ((flags & DISCL_NONEXCLUSIVE) != 0) ||
            foreground == ((flags & DISCL_BACKGROUND) != 0)) {
            return DIERR_INVALIDPARAM;
        }
        if (m_acquired) return DIERR_ACQUIRED;
        m_windowId = SDL_GetWindowID(sdl);
        m_exclusive = exclusive;
        m_foreground = foreground;
        // Read now because a focus-gained event may have come before the level was set; afterwards
        // OnEvent keeps it current.
        m_focused = SDL_GetKeyboardFocus() == sdl;
        return DI_OK;
    }

    HRESULT Acquire() override {
        // Needs SetDataFormat and SetCooperativeLevel first; a second Acquire returns S_FALSE and
        // changes nothing.
        if (!m_formatSet || m_windowId == 0) return DIERR_INVALIDPARAM;
        if (m_acquired) return S_FALSE;
        // A foreground device can only be taken while its window has keyboard focus.
        if (m_foreground && !m_focused) return DIERR_OTHERAPPHASPRIO;
        m_acquired = true;
        m_lost = false;
        OnAcquired();
        return DI_OK;
    }

    HRESULT Unacquire() override {
        if (!m_acquired) return S_FALSE;
        m_acquired = false;
        OnReleased();
        return DI_OK;
    }

protected:
    // The read that a device that is not acquired gets.
    HRESULT NotAcquiredResult() {
        // Reports a focus loss once: the first read after it gets DIERR_INPUTLOST, later reads get
        // DIERR_NOTACQUIRED until Acquire is called again.
        if (m_lost) {
            m_lost = false;
            return DIERR_INPUTLOST;
        }
        return DIERR_NOTACQUIRED;
    }
    bool Acquired() const { return m_acquired; }
    bool Exclusive() const { return m_exclusive; }
    bool ForThisWindow(Uint32 windowId) const { return windowId == m_windowId; }

    virtual void OnAcquired() {}
    virtual void OnReleased() {}
    virtual void OnInput(const SDL_Event& event) = 0;

private:
    // Window events of this window only update focus and never reach OnInput; any other event
    // reaches the device only while it is acquired.
    void OnEvent(const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT && ForThisWindow(event.window.windowID)) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_focused = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                m_focused = false;
                // A background device keeps its acquisition when focus goes, and regaining focus
                // does not reacquire: the owner has to call Acquire.
                if (m_foreground && m_acquired) {
                    // Lost, not given up: the owner's next read hears of it.
                    m_acquired = false;
                    m_lost = true;
                    OnReleased();
                }
            }
            return;
        }
        if (m_acquired) OnInput(event);
    }

    int m_kind;
    int m_listener = 0;
    bool m_formatSet = false;
    Uint32 m_windowId = 0;
    bool m_exclusive = false;
    bool m_foreground = false;
    bool m_focused = false;
    bool m_acquired = false;
    bool m_lost = false;
};

class MouseDevice : public Device {
public:
    MouseDevice() : Device(c_dfDIMouse) {}
    // Unacquire runs OnReleased while this is still a MouseDevice, so relative mode is switched
    // off before the object goes.
    ~MouseDevice() override { Unacquire(); }

    HRESULT SetProperty(const GUID& property, const DIPROPHEADER* header) override {
        // Only DIPROP_BUFFERSIZE with a whole-device DIPROPDWORD header is accepted, and only
        // while not acquired.
        if (!(property == DIPROP_BUFFERSIZE) || !header || header->dwHow != DIPH_DEVICE ||
            header->dwSize != sizeof(DIPROPDWORD) || header->dwHeaderSize != sizeof(DIPROPHEADER)) {
            return DIERR_INVALIDPARAM;
        }
        if (Acquired()) return DIERR_ACQUIRED;
        DWORD size = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
        // The game asks for 16; a hostile size must not exhaust memory.
        if (size > kMaxBufferSize) return DIERR_INVALIDPARAM;
        // Resizing empties the queue. A size of 0 leaves no buffer: Push then drops everything and
        // GetDeviceData answers DIERR_NOTBUFFERED.
        m_buffer.assign(size, DIDEVICEOBJECTDATA{});
        Clear();
        return DI_OK;
    }

    // The mouse offers buffered data only.
    HRESULT GetDeviceState(DWORD /*size*/, void* /*data*/) override { return DIERR_INVALIDPARAM; }

    HRESULT GetDeviceData(DWORD objectSize, DIDEVICEOBJECTDATA* data, DWORD* count,
                          DWORD /*flags*/) override {
        if (objectSize != sizeof(DIDEVICEOBJECTDATA) || !count) return DIERR_INVALIDPARAM;
        if (!Acquired()) return NotAcquiredResult();
        if (m_buffer.empty()) return DIERR_NOTBUFFERED;
        DWORD taken = 0;
        // Takes up to *count of the oldest entries; with data null they are removed without being
        // copied. *count comes back as the number taken.
        while (taken < *count && m_used > 0) {
            if (data) data[taken] = m_buffer[m_first];
            m_first = (m_first + 1) % m_buffer.size();
            --m_used;
            ++taken;
        }
        *count = taken;
        // An overflow is reported by the first read after it, then forgotten.
        HRESULT result = m_overflowed ? DI_BUFFEROVERFLOW : DI_OK;
        m_overflowed = false;
        return result;
    }

private:
    static constexpr DWORD kMaxBufferSize = 4096;

    // m_first indexes the oldest entry and m_used counts entries; resetting both empties the ring
    // without touching its storage.
    void Clear() {
        m_first = 0;
        m_used = 0;
        m_overflowed = false;
    }

    void OnAcquired() override {
        // Events queued before this acquisition are discarded.
        Clear();
        // Exclusive: the system cursor is hidden and motion is relative, as
        // long as the game holds the mouse.
        if (Exclusive()) SDL_SetRelativeMouseMode(SDL_TRUE);
    }
    void OnReleased() override {
        if (Exclusive()) SDL_SetRelativeMouseMode(SDL_FALSE);
    }

    void Push(DWORD offset, DWORD value, DWORD time, DWORD sequence) {
        if (m_buffer.empty()) return;
        if (m_used == m_buffer.size()) {
            m_overflowed = true;  // the newest is dropped
            return;
        }
        // Writes just after the newest entry: with 16 slots, m_first 14 and m_used 3, the new
        // entry goes to slot (14 + 3) % 16 = 1.
        m_buffer[(m_first + m_used) % m_buffer.size()] = {offset, value, time, sequence, 0};
        ++m_used;
    }

    void OnInput(const SDL_Event& event) override {
        switch (event.type) {
            case SDL_MOUSEMOTION: {
                if (!ForThisWindow(event.motion.windowID) ||
                    event.motion.which == SDL_TOUCH_MOUSEID) {
                    return;
                }
                // One event per axis that moved, sharing a sequence number.
                DWORD sequence = ++m_sequence;
                if (event.motion.xrel != 0) {
                    // Relative motion is stored as the bits of a signed value: xrel -3 becomes
                    // 4294967293, which reads back as -3 when cast to a signed 32-bit int.
                    Push(DIMOFS_X, static_cast<DWORD>(event.motion.xrel), event.motion.timestamp,
                         sequence);
                }
                if (event.motion.yrel != 0) {
                    Push(DIMOFS_Y, static_cast<DWORD>(event.motion.yrel), event.motion.timestamp,
                         sequence);
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (!ForThisWindow(event.button.windowID) ||
                    event.button.which == SDL_TOUCH_MOUSEID) {
                    return;
                }
                DWORD offset;
                switch (event.button.button) {
                    case SDL_BUTTON_LEFT:
                        offset = DIMOFS_BUTTON0;
                        break;
                    case SDL_BUTTON_RIGHT:
                        offset = DIMOFS_BUTTON1;
                        break;
                    case SDL_BUTTON_MIDDLE:
                        offset = DIMOFS_BUTTON2;
                        break;
                    case SDL_BUTTON_X1:
                        offset = DIMOFS_BUTTON3;
                        break;
                    default:
                        return;
                }
                // Each button event takes its own sequence number; buttons other than the four
                // mapped ones are dropped before taking one.
                Push(offset, event.type == SDL_MOUSEBUTTONDOWN ? 0x80u : 0u, event.button.timestamp,
                     ++m_sequence);
                break;
            }
            case SDL_MOUSEWHEEL:
                if (!ForThisWindow(event.wheel.windowID) || event.wheel.y == 0) return;
                // One notch up, y = 1, gives 120; one notch down gives -120 in the same signed bit
                // pattern.
                Push(DIMOFS_Z, static_cast<DWORD>(event.wheel.y * 120), event.wheel.timestamp,
                     ++m_sequence);
                break;
            default:
                break;
        }
    }

    std::vector<DIDEVICEOBJECTDATA> m_buffer;
    std::size_t m_first = 0;
    std::size_t m_used = 0;
    bool m_overflowed = false;
    DWORD m_sequence = 0;
};

// SDL's key positions to the keyboard state's scan codes.
int ScanCodeOf(SDL_Scancode key) {
    // Letters are looked up in three row strings: each '\0' starts the next row and resets the
    // column, and the code is the row's start plus the column. For 'e', row 0 column 2 gives 0x10
    // + 2 = 0x12; for 'a', row 1 column 0 gives 0x1E.
    if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) {
        static const char kRows[] = "qwertyuiop\0asdfghjkl\0zxcvbnm";
        static const int kRowStart[] = {0x10, 0x1E, 0x2C};
        char letter = static_cast<char>('a' + (key - SDL_SCANCODE_A));
        int row = 0;
        int column = 0;
        for (char c : kRows) {
            if (c == '\0') {
                ++row;
                column = 0;
                continue;
            }
            if (c == letter) return kRowStart[row] + column;
            ++column;
        }
        return 0;
    }
    // SDL orders the digit keys 1 to 9 and then 0, so 1 gives 0x02 and 0 gives 0x02 + 9 = 0x0B.
    if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_0) return 0x02 + (key - SDL_SCANCODE_1);
    if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F10) return 0x3B + (key - SDL_SCANCODE_F1);
    static const struct {
        SDL_Scancode sdl;
        int code;
    } kOthers[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},       {SDL_SCANCODE_MINUS, 0x0C},
        {SDL_SCANCODE_EQUALS, 0x0D},       {SDL_SCANCODE_BACKSPACE, 0x0E},
        {SDL_SCANCODE_TAB, 0x0F},          {SDL_SCANCODE_LEFTBRACKET, 0x1A},
        {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_LCTRL, 0x1D},        {SDL_SCANCODE_SEMICOLON, 0x27},
        {SDL_SCANCODE_APOSTROPHE, 0x28},   {SDL_SCANCODE_GRAVE, 0x29},
        {SDL_SCANCODE_LSHIFT, 0x2A},       {SDL_SCANCODE_BACKSLASH, 0x2B},
        {SDL_SCANCODE_COMMA, 0x33},        {SDL_SCANCODE_PERIOD, 0x34},
        {SDL_SCANCODE_SLASH, 0x35},        {SDL_SCANCODE_RSHIFT, 0x36},
        {SDL_SCANCODE_KP_MULTIPLY, 0x37},  {SDL_SCANCODE_LALT, 0x38},
        {SDL_SCANCODE_SPACE, 0x39},        {SDL_SCANCODE_CAPSLOCK, 0x3A},
        {SDL_SCANCODE_F11, 0x57},          {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_RCTRL, 0x9D},        {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_PAUSE, 0xC5},        {SDL_SCANCODE_HOME, 0xC7},
        {SDL_SCANCODE_UP, 0xC8},           {SDL_SCANCODE_PAGEUP, 0xC9},
        {SDL_SCANCODE_LEFT, 0xCB},         {SDL_SCANCODE_RIGHT, 0xCD},
        {SDL_SCANCODE_END, 0xCF},          {SDL_SCANCODE_DOWN, 0xD0},
        {SDL_SCANCODE_PAGEDOWN, 0xD1},     {SDL_SCANCODE_INSERT, 0xD2},
        {SDL_SCANCODE_DELETE, 0xD3},
    };
    // Keys found nowhere give 0, which OnInput skips, so index 0 of the state table is never
    // written.
    for (const auto& entry : kOthers) {
        if (entry.sdl == key) return entry.code;
    }
    return 0;
}

class KeyboardDevice : public Device {
public:
    KeyboardDevice() : Device(c_dfDIKeyboard) {}
    ~KeyboardDevice() override { Unacquire(); }

    HRESULT SetProperty(const GUID& /*property*/, const DIPROPHEADER* /*header*/) override {
        return DIERR_INVALIDPARAM;  // nothing the game needs
    }

    HRESULT GetDeviceState(DWORD size, void* data) override {
        // The caller's buffer must be exactly the 256-byte table.
        if (size != sizeof m_state || !data) return DIERR_INVALIDPARAM;
        if (!Acquired()) return NotAcquiredResult();
        std::memcpy(data, m_state, sizeof m_state);
        return DI_OK;
    }

    HRESULT GetDeviceData(DWORD /*objectSize*/, DIDEVICEOBJECTDATA* /*data*/, DWORD* /*count*/,
                          DWORD /*flags*/) override {
        // The keyboard gives state only, no buffered events.
        return DIERR_NOTBUFFERED;
    }

private:
    // Keys held when the focus went are not known to be down any more.
    void OnAcquired() override { std::memset(m_state, 0, sizeof m_state); }
    void OnReleased() override { std::memset(m_state, 0, sizeof m_state); }

    void OnInput(const SDL_Event& event) override {
        if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
        if (!ForThisWindow(event.key.windowID)) return;
        int code = ScanCodeOf(event.key.keysym.scancode);
        // Key repeats set the same byte again; only a key up clears it.
        if (code > 0) m_state[code] = event.type == SDL_KEYDOWN ? 0x80 : 0x00;
    }

    BYTE m_state[256] = {};
};

}  // namespace

HRESULT IDirectInput8::CreateDevice(const GUID& device,
                                    std::unique_ptr<IDirectInputDevice8>* created, void* outer) {
    if (!created) return DIERR_INVALIDPARAM;
    // Cleared first so that every failure leaves the caller with no device.
    created->reset();
    // Aggregation is not supported; only the system mouse and keyboard GUIDs make a device.
    if (outer) return CLASS_E_NOAGGREGATION;
    if (device == GUID_SysMouse) {
        *created = std::make_unique<MouseDevice>();
    } else if (device == GUID_SysKeyboard) {
        *created = std::make_unique<KeyboardDevice>();
    } else {
        return DIERR_DEVICENOTREG;
    }
    return DI_OK;
}

HRESULT DirectInput8Create(HINSTANCE /*instance*/, DWORD version, const GUID& iid,
                           std::unique_ptr<IDirectInput8>* directInput, void* outer) {
    if (!directInput) return DIERR_INVALIDPARAM;
    directInput->reset();
    if (outer) return CLASS_E_NOAGGREGATION;
    // Only the exact DIRECTINPUT_VERSION and IID_IDirectInput8A are accepted; the instance is
    // unused.
    if (version != DIRECTINPUT_VERSION || !(iid == IID_IDirectInput8A)) return E_NOINTERFACE;
    *directInput = std::make_unique<IDirectInput8>();
    return DI_OK;
}
