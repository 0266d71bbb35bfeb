#include "world/game_random.h"

#include <cstdint>

namespace {

// A linear congruential generator with a 32-bit state that starts at 1; each draw
// yields bits 16 to 30 of the new state.
std::uint32_t g_state = 1;

}  // namespace

int GameRand() {
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7fffu);
}

void ResetGameRandForTests() {
    g_state = 1;
}
