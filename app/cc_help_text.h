#pragma once
// The help screen's tower descriptions and how a line is wrapped where it has
// no room. Header-only and free of the game's dependencies, so that the
// content tools can show the same text without linking the game.
#include <string>
#include <vector>

#include "kinds/kind_ranges.h"

// The runs of blanks line the descriptions up under each other.
inline constexpr const char* kHelpTowerLines[kTowerKindCount] = {
    "Gun Tower:      Single attack, Lower range, Lower damage",
    "Slower Tower:   Single attack, Lower range",
    "Fire Tower:     Bound attack, Lower range, Lower damage",
    "Missile Tower:  Single attack, Long range, Medium damage",
    "Electric Tower: Single attack, Lower range, High damage",
    "Laser Tower:    Bound attack, Lower range, High damage",
    "Gun Tower:       Single attack, Lower range, Lower damage",
    "Ice Tower:       Single attack, Lower range",
    "Fire Tower:      Bound attack, Lower range, Lower damage",
    "Missile Tower:   Single attack, Long range, High damage",
    "Lightning Tower: Single attack, Lower range, High damage",
    "Laser Tower:     Bound attack, Lower range, High damage",
};

// One text line of a description as drawn: `column` characters right of the
// description's start and `row` text lines below its first.
struct CCHelpTextPiece {
    std::string text;
    int column;
    int row;
};

// A description laid out in at most `columns` characters a text line: where
// it would run further, it is broken after the last ", " that lets it fit,
// and the rest goes on the next text line under the description (the first
// character after the blanks that follow the tower's name). A line that has
// no such break is drawn whole.
inline std::vector<CCHelpTextPiece> LayOutHelpLine(const std::string& line, int columns) {
    const std::size_t colon = line.find(':');
    const std::size_t start =
        colon == std::string::npos ? 0 : line.find_first_not_of(' ', colon + 1);
    const int indent = start == std::string::npos ? 0 : static_cast<int>(start);
    std::vector<CCHelpTextPiece> pieces;
    std::string rest = line;
    int column = 0;
    while (column + static_cast<int>(rest.size()) > columns) {
        std::size_t cut = std::string::npos;
        for (std::size_t at = rest.find(", ");
             at != std::string::npos && column + static_cast<int>(at) + 1 <= columns;
             at = rest.find(", ", at + 1)) {
            cut = at;
        }
        if (cut == std::string::npos) break;
        pieces.push_back({rest.substr(0, cut + 1), column, static_cast<int>(pieces.size())});
        rest = rest.substr(cut + 2);
        column = indent;
    }
    pieces.push_back({rest, column, static_cast<int>(pieces.size())});
    return pieces;
}
