#pragma once
// The two progress files in the game folder: the running mission after its
// last cleared wave ("savetowerdata") and the highest mission the player may
// start ("savecompletedleveldatapack_1"). These are the file-level halves of
// the wave manager's save operations: reading and checking a file, and
// replacing one whole, in the text of cc_save_format.h. They know nothing of
// the lists, so that every room above can use them.
#include <string>
#include <vector>

#include "saves/cc_save_format.h"

inline constexpr const char* kSaveGameFile = "savetowerdata";
inline constexpr const char* kUnlockFile = "savecompletedleveldatapack_1";

// Reads and checks "savetowerdata" (or another path). False when there is no
// saved game: the file is missing, its first line is empty, or it is not a
// save the game could have written (truncated, binary, oversized, values out
// of range), in which case the reason goes to stderr. The file itself is never
// touched.
bool ReadSavedGame(const char* path, CCSavedGame& game);

// Replaces the file whole with the saved game's lines; false (with a message
// on stderr) when it could not, the old file then kept.
bool WriteSavedGame(const char* path, const CCSavedGame& game);

// The number at the start of line 1 of the unlock file, whatever follows it
// (any bytes, any size); 0 when the file is missing, its first line is empty
// or it holds no usable non-negative number. Only line 1 is read.
int ReadUnlockedCount(const char* path);

// Replaces the unlock file whole with the one line of `count`.
bool WriteUnlockedCount(const char* path, int count);

// True when the path names a plain file that opens for reading, whatever it
// holds. Anything else of that name but no file at all (a folder, a device, a
// pipe, a file it may not read) is told with one line on stderr, as the
// readers above tell it: once, until the file opens or goes.
bool SaveFileExists(const char* path);

// Writes the lines, each followed by a line end, into a temporary file in the
// same folder and renames it over `path`, so that a failed write leaves the
// old file whole. False when it could not, with a line on stderr told once
// per file and problem until a write of that file succeeds; a folder of that
// name is left as it is and nothing is written.
bool WriteLinesReplacing(const char* path, const std::vector<std::string>& lines);
