#pragma once
// The game's one source of random numbers. Every random choice of the game
// (pad grids, coin drops, spawn picks, particle jitter, ...) draws from this
// single process-wide sequence, so that a run is reproducible: the generated pad
// grids of maps 10 to 19 take the first draws of every run and come out the same
// each time. The C library's rand() differs between platforms and is not used.
#include <cstdint>

// Largest value GameRand() returns.
inline constexpr int kGameRandMax = 32767;

// Next number of the sequence, 0 to kGameRandMax. The first draws of a run are
// 41, 18467, 6334, 26500, 19169.
int GameRand();

// The point the sequence has reached, and a return to such a point: every
// attempt at a level replays the draws from where loading left them
// (CCGameWorld::RestartRandomSequence), so that the same moves play the same
// game in every attempt, not only in the first one of a run.
std::uint32_t GameRandState();
void SetGameRandState(std::uint32_t state);

// Puts the sequence back to the start of a run (state 1). Tests only.
void ResetGameRandForTests();
