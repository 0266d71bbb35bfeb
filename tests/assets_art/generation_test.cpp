// The generator's output is the same on every run: a second generation into
// a scratch folder must reproduce the game folder's art byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/art/art.h"
#include "assets_art/atlas_files.h"

namespace art_test {
namespace {

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Generation, RepeatsTheGameFolderByteForByte) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("qv_art_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    ASSERT_TRUE(assets::GenerateArt(scratch.string()));
    std::vector<std::string> files;
    for (const std::string& xml : FixedAtlases()) files.push_back(xml);
    for (int n = 0; n < 20; ++n) files.push_back(BackgroundAtlas(n));
    for (const std::string& xml : std::vector<std::string>(files)) {
        files.push_back(LoadAtlas(xml).imagePath);
    }
    for (const std::string& f : files) {
        const std::string again = Contents(scratch / f);
        EXPECT_FALSE(again.empty()) << f;
        EXPECT_TRUE(again == Contents(std::filesystem::path(QV_GAME_DIR) / f)) << f << " differs";
    }
    std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace art_test
