#pragma once
// The two progress files in the game folder: the running mission after its
// last cleared wave ("savetowerdata") and the highest mission the player may
// start ("savecompletedleveldatapack_1"). Both are plain decimal values, one
// to a line. These are the file-level halves of the wave manager's save
// operations: reading and checking the text, and replacing a file whole. They
// know nothing of the lists, so that every room above can use them.
#include <string>
#include <vector>

inline constexpr const char* kSaveGameFile = "savetowerdata";
inline constexpr const char* kUnlockFile = "savecompletedleveldatapack_1";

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
    int hp = 0;  // the file holds "%f"; the fraction is dropped on reading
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

// One of the 30 maps: 0 to 19 and 50 to 59.
bool IsSaveMap(int map);

// Reads and checks "savetowerdata" (or another path). False when there is no
// saved game: the file is missing, its first line is empty, or it is not a
// save the game could have written (truncated, binary, oversized, values out
// of range), in which case the reason goes to stderr. The file itself is never
// touched. The wave's upper bound depends on the map's schedule and is left to
// the caller.
bool ReadSavedGame(const char* path, CCSavedGame& game);

// Line 1 of the unlock file as an integer; 0 when the file is missing, its
// first line is empty or it holds no usable non-negative number.
int ReadUnlockedCount(const char* path);

// True when the path names a plain file that opens for reading, whatever it
// holds.
bool SaveFileExists(const char* path);

// Writes the lines, each followed by a line end, into a temporary file in the
// same folder and renames it over `path`, so that a failed write leaves the
// old file whole. False (with a message on stderr) when it could not.
bool WriteLinesReplacing(const char* path, const std::vector<std::string>& lines);
