#pragma once
// The readers under fuzzing take file names, as the game gives them: each
// input is written to a file of a private folder, which the reader then opens.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qvfuzz {

// Removed with the process.
inline std::string& FolderName() {
    static std::string name;
    return name;
}
inline void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FolderName(), ignored);
}

// A folder of this process's own, made on first use and made current, so
// that relative names (as an atlas uses for its picture) resolve in it.
inline const std::string& Folder() {
    static const std::string folder = [] {
        // Memory-backed where the machine has it: one file is written per input.
        char shm[] = "/dev/shm/qv_fuzz_XXXXXX";
        char tmp[] = "/tmp/qv_fuzz_XXXXXX";
        char* pattern = mkdtemp(shm) != nullptr ? shm : mkdtemp(tmp);
        if (pattern == nullptr || chdir(pattern) != 0) std::abort();
        // Message boxes print to stderr instead of waiting for a click.
        setenv("QUORVANE_UNATTENDED", "1", 1);
        FolderName() = pattern;
        std::atexit(RemoveFolder);
        return std::string(pattern);
    }();
    return folder;
}

// Writes the input as `name` in the folder and returns the name.
inline const char* WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
    Folder();
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return name;
}

}  // namespace qvfuzz
