// The two progress files, as the main menu's continue and new game read them,
// and both as the game writes them back (the saved game at its next cleared
// wave, the count at a win).
#include <cstring>

#include "fuzz_input.h"
#include "saves/cc_save_files.h"

namespace {

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every value of the two records, the floats to the last bit.
bool SameGame(const CCSavedGame& a, const CCSavedGame& b) {
    if (a.map != b.map || a.wave != b.wave || a.difficulty != b.difficulty || a.money != b.money ||
        a.lives != b.lives || a.towers.size() != b.towers.size() ||
        a.stones.size() != b.stones.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.towers.size(); ++i) {
        const CCSavedTower& s = a.towers[i];
        const CCSavedTower& t = b.towers[i];
        if (s.padId != t.padId || s.kind != t.kind || s.level != t.level) return false;
    }
    for (std::size_t i = 0; i < a.stones.size(); ++i) {
        const CCSavedStone& s = a.stones[i];
        const CCSavedStone& t = b.stones[i];
        if (s.kind != t.kind || !SameBits(s.hp, t.hp) || !SameBits(s.x, t.x) ||
            !SameBits(s.y, t.y)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = qvfuzz::WriteInput(kSaveGameFile, data, size);
    CCSavedGame game;
    if (ReadSavedGame(path, game)) {
        // What the reader accepts stays within what it promises.
        if (!IsMapNumber(game.map) || game.towers.size() > kMaxSavedTowers ||
            game.stones.size() > kMaxSavedStones) {
            __builtin_trap();
        }
        // And the game writes it back as a save that reads again the same, so
        // that a continued game can be saved and continued again.
        const char* writtenBack = "written_back";
        CCSavedGame again;
        if (!WriteSavedGame(writtenBack, game) || !ReadSavedGame(writtenBack, again) ||
            !SameGame(game, again)) {
            __builtin_trap();
        }
    }
    // The unlock count is never negative, and the game writes it back as a
    // file that reads the same.
    const int unlocked = ReadUnlockedCount(path);
    if (unlocked < 0) __builtin_trap();
    const char* unlockWrittenBack = "unlock_written_back";
    if (!WriteUnlockedCount(unlockWrittenBack, unlocked) ||
        ReadUnlockedCount(unlockWrittenBack) != unlocked) {
        __builtin_trap();
    }
    return 0;
}
