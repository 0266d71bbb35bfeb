#include "world/cc_load_report.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>

#include "engine/error.h"

namespace {

// A box with hundreds of names would not fit on the screen; standard error
// gets them all.
constexpr std::size_t kNamesInBox = 10;

std::string Quoted(const std::vector<std::string>& names, std::size_t limit) {
    std::string text;
    const std::size_t shown = names.size() < limit ? names.size() : limit;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) text += ", ";
        text += "\"" + names[i] + "\"";
    }
    if (shown < names.size()) {
        text += " and " + std::to_string(names.size() - shown) + " more";
    }
    return text;
}

// The current working directory, where the relative names lead.
std::string WorkingFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string("(unknown: ") + error.message() + ")" : folder.string();
}

}  // namespace

void CCLoadReport::Note(std::vector<std::string>& names, const char* name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

bool CCLoadReport::Publish(const char* step) const {
    if (IsEmpty()) return true;
    for (const std::string& atlas : m_atlases) {
        std::fprintf(stderr, "[world] %s: texture atlas \"%s\" could not be loaded\n", step,
                     atlas.c_str());
    }
    if (!m_images.empty()) {
        std::fprintf(stderr, "[world] %s: %zu image(s) not found in the loaded atlases: %s\n", step,
                     m_images.size(), Quoted(m_images, m_images.size()).c_str());
    }

    // The files are opened by relative names: a game started from another
    // folder misses them all, and the folder it looked in tells the player so.
    const std::string folder = WorkingFolder();
    std::fprintf(stderr, "[world] %s: the game folder looked in is \"%s\"\n", step, folder.c_str());

    std::string text = std::string("The game cannot start (") + step +
                       "): files in the game folder are missing or damaged.\n";
    text += "\nThe game looked for its files in the folder " + folder + ".";
    if (!m_atlases.empty()) {
        text += "\nTexture atlases that could not be loaded: " + Quoted(m_atlases, kNamesInBox);
    }
    if (!m_images.empty()) {
        text += "\nImages not found: " + Quoted(m_images, kNamesInBox);
    }
    text +=
        "\n\nThe game must be started from its own folder, the one that holds Quorvane and "
        "its files (./run.sh does that). If it was, please reinstall the game.";
    ShowErrorMessage(text.c_str(), kCaption);
    return false;
}
