/*
 * Builds a temporary game folder of symbolic links to each entry of the real folder, leaving out
 * names that start with "save". It makes that folder the working directory and, when destroyed,
 * returns to the former directory and deletes the links.
 */
#include "support/game_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qvtest {

ScratchGameFolder::ScratchGameFolder(const std::string& gameDir) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "qv_game_XXXXXX").string();
    // On failure m_dir stays empty, so the destructor does nothing and Path() reports the failure.
    if (mkdtemp(pattern.data()) == nullptr) return;
    m_dir = pattern;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(gameDir, error)) {
        const std::string name = entry.path().filename().string();
        // rfind at position 0 tests for the prefix, so "save1.dat" is skipped but "autosave" is
        // linked.
        if (name.rfind("save", 0) == 0) continue;
        fs::create_symlink(entry.path(), fs::path(m_dir) / name, error);
    }
    m_oldDir = fs::current_path().string();
    fs::current_path(m_dir, error);
}

ScratchGameFolder::~ScratchGameFolder() {
    if (m_dir.empty()) return;
    std::error_code ignored;
    std::filesystem::current_path(m_oldDir, ignored);
    std::filesystem::remove_all(m_dir, ignored);  // the links, not what they point to
}

std::string ScratchGameFolder::Read(const std::string& name) const {
    std::ifstream in(m_dir + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace qvtest
