#include "world/cc_load_report.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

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

    std::string text = std::string("The game cannot start (") + step +
                       "): files in the game folder are missing or damaged.\n";
    if (!m_atlases.empty()) {
        text += "\nTexture atlases that could not be loaded: " + Quoted(m_atlases, kNamesInBox);
    }
    if (!m_images.empty()) {
        text += "\nImages not found: " + Quoted(m_images, kNamesInBox);
    }
    text += "\n\nPlease reinstall the game.";
    ShowErrorMessage(text.c_str(), kCaption);
    return false;
}
