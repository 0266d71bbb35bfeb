#pragma once
// The help screen's tower descriptions. Header-only and free of dependencies,
// so that the content tools can show the same text without linking the game.

// The runs of blanks line the descriptions up under each other.
inline constexpr const char* kHelpTowerLines[12] = {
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
