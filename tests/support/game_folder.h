#pragma once
// A scratch copy of the game folder for a test or a benchmark: links to the
// content in a fresh temporary folder, which is the working directory until
// the object goes (the game opens its files by their names in the current
// folder). Progress files ("save...") of the real folder are left out, so
// every run starts without saves and what it writes stays its own.
#include <string>

namespace qvtest {

class ScratchGameFolder {
public:
    explicit ScratchGameFolder(const std::string& gameDir);
    ~ScratchGameFolder();
    ScratchGameFolder(const ScratchGameFolder&) = delete;
    ScratchGameFolder& operator=(const ScratchGameFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& Path() const { return m_dir; }
    // The file's text, or empty when it does not exist.
    std::string Read(const std::string& name) const;

private:
    std::string m_dir;
    std::string m_oldDir;
};

}  // namespace qvtest
