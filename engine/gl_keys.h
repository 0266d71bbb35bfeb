#pragma once
// Key state kept from the window's key messages: one byte per virtual-key
// code, 1 while down. Nothing in the game reads it yet.
#include <array>
#include <cstdint>

class GLKeys {
public:
    GLKeys() { Clear(); }

    void Clear() { m_keyDown.fill(0); }
    // Codes of 256 and above are ignored.
    void KeyDown(unsigned vk) {
        if (vk < m_keyDown.size()) m_keyDown[vk] = 1;
    }
    void KeyUp(unsigned vk) {
        if (vk < m_keyDown.size()) m_keyDown[vk] = 0;
    }
    // 1 while the key is down; 0 for codes of 256 and above.
    std::uint8_t State(unsigned vk) const { return vk < m_keyDown.size() ? m_keyDown[vk] : 0; }

private:
    std::array<std::uint8_t, 256> m_keyDown;
};
