// The two progress files: the saved game and the unlock count, as the main
// menu's continue and new game read them.
#include "saves/cc_save_files.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* path = qvfuzz::WriteInput(kSaveGameFile, data, size);
    CCSavedGame game;
    if (ReadSavedGame(path, game)) {
        // What the reader accepts stays within what it promises.
        if (!IsSaveMap(game.map) || game.towers.size() > kMaxSavedTowers ||
            game.stones.size() > kMaxSavedStones) {
            __builtin_trap();
        }
    }
    ReadUnlockedCount(path);
    return 0;
}
