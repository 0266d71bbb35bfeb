#pragma once
// The game's one source of random numbers. Every random choice of the game
// (pad grids, coin drops, spawn picks, particle jitter, ...) draws from this
// single process-wide sequence, so that a run is reproducible: the generated pad
// grids of maps 10 to 19 take the first draws of every run and come out the same
// each time. The C library's rand() differs between platforms and is not used.
// Largest value GameRand() returns.
inline constexpr int kGameRandMax = 32767;

// Next number of the sequence, 0 to kGameRandMax. The first draws of a run are
// 41, 18467, 6334, 26500, 19169.
int GameRand();

// Puts the sequence back to the start of a run. Tests only: the game itself
// never restarts the sequence.
void ResetGameRandForTests();
