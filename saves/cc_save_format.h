#pragma once
// The text of the two progress files, both ways. A saved game is one record:
// the mission line (map, wave, difficulty, money, lives), the tower records
// and the stone records. The lists hand their part of it over as plain
// records and take it back the same way; only this room knows how a record
// becomes lines and lines a record. Every value is one line: "%d" of the whole
// numbers, "%f" of a stone's hit points and position. Nothing here touches a
// file (cc_save_files.h does).
#include <string>
#include <vector>

#include "kinds/kind_ranges.h"

// Limits of what a save can hold: both pad lists of a map have 300 records,
// the enemy pool 600 places. Larger counts cannot come from the game.
inline constexpr int kMaxSavedTowers = 600;
inline constexpr int kMaxSavedStones = 600;

struct CCSavedTower {
    int padId = 0;
    int kind = 0;
    int level = 0;
};

struct CCSavedStone {
    int kind = 0;
    // Written "%f"; read back as a whole number (612.500000 gives 612), so a
    // stone comes back with the fraction of its hit points dropped.
    float hp = 0.0f;
    // Written "%f"; read back as that text holds them, so that a line with
    // more than six decimals (1e-7) is kept as it would be written (0).
    float x = 0.0f;
    float y = 0.0f;
};

struct CCSavedGame {
    int map = 0;
    int wave = 0;
    int difficulty = 0;
    int money = 0;
    int lives = 0;
    std::vector<CCSavedTower> towers;
    std::vector<CCSavedStone> stones;
};

// The value at the start of a line: blanks skipped, optional sign, digits up
// to the first other character; no digits gives 0. False when the number does
// not fit an int.
bool ParseSaveInt(const std::string& line, int& value);

// The decimal number at the start of a line (digits, optional fraction and
// exponent); none gives 0. False when it is not a finite 32-bit float.
bool ParseSaveFloat(const std::string& line, float& value);

// The lines of "savetowerdata", without their line ends: map, wave,
// difficulty, money, lives, the number of tower records, the number of stone
// records, then three lines per tower (pad id, kind, level) and four per stone
// (kind, hit points, x, y).
std::vector<std::string> SavedGameLines(const CCSavedGame& game);

// The saved game those lines hold: null when they hold one the game could have
// written, else why not (for the message), with `game` untouched. What it
// accepts, SavedGameLines writes as lines it accepts again with the same
// values, so that a continued game can be saved and continued again. The caller
// has already taken an empty first line as no saved game at all. Lines after
// the records are not read. The wave's upper bound depends on the map's
// schedule and is left to the caller.
const char* ParseSavedGame(const std::vector<std::string>& lines, CCSavedGame& game);

// The one line of the unlock file.
std::string UnlockedCountLine(int count);
// Its first line as a count: the number at its start, whatever follows; 0
// when it holds no usable non-negative number.
int ParseUnlockedCount(const std::string& firstLine);
