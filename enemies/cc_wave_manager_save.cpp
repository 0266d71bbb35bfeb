// The wave manager's save operations: the running mission in "savetowerdata"
// and the highest unlocked mission in "savecompletedleveldatapack_1". The
// files and their text are saves/'s; what a saved game holds is gathered from
// the lists and restored into them above the lists
// (assembly/cc_saved_game.cpp), through the two hooks the assembly installs.
#include "enemies/cc_wave_manager.h"
#include "saves/cc_save_files.h"

// Whether the file opens for reading; its content is looked at only by LoadGame.
bool CCWaveManager::SaveExists() {
    return SaveFileExists(kSaveGameFile);
}

int CCWaveManager::LoadGame() {
    return m_loadGame ? m_loadGame() : 0;
}

void CCWaveManager::SaveGame() {
    if (m_saveGame) m_saveGame();
}

int CCWaveManager::LoadUnlockedCount() {
    return ReadUnlockedCount(kUnlockFile);
}

void CCWaveManager::SaveUnlockedCount(int n) {
    WriteUnlockedCount(kUnlockFile, n);
}
