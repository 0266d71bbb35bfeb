#pragma once
// The range circles of the built towers sorted into a uniform grid of the play
// field, so that each enemy meets only the towers whose range may reach it.
// Towers stand still, so the grid is built again only when a tower is built,
// upgraded or sold (or a wider enemy comes along), not every step. A cell
// lists its towers in ascending order, the order in which the targeting
// serves them; each pair still goes through the exact overlap test.
#include <cstdint>
#include <vector>

#include "engine/cc_collision_circle.h"

class CCTowerGrid {
public:
    // Cells of 16 pixels over x within 768 and y within 512 of the centre; an
    // enemy beyond them counts in the nearest border cell.
    static constexpr float kCell = 16.0f;
    static constexpr int kColumns = 96;
    static constexpr int kRows = 64;

    // An entry of a cell: the index of a range, and whether every enemy
    // centred in the cell that is at least as wide as the narrowest overlaps
    // that range for certain, so that the exact test can be left out.
    static constexpr std::uint16_t kInside = 0x8000;
    static int Index(std::uint16_t entry) { return entry & (kInside - 1); }
    static bool Inside(std::uint16_t entry) { return (entry & kInside) != 0; }

    // Cell c lists, in ascending order of i, every index i of `ranges` whose
    // circle some enemy circle centred in c with a radius of at most `widest`
    // may overlap, marked inside where every one with a radius of at least
    // `narrowest` does.
    void Build(const std::vector<CCCollisionCircle>& ranges, float widest, float narrowest);

    // The cell of an enemy centred at (x, y); kNoCell for a centre that is not
    // a number, which overlaps nothing.
    static constexpr int kNoCell = -1;
    static int Cell(float x, float y);
    // The entries of a cell: [*first, *last); none for kNoCell.
    void Entries(int cell, const std::uint16_t** first, const std::uint16_t** last) const;

private:
    static int Column(float x);
    static int Row(float y);
    // The cell's edges; border cells reach out to infinity.
    struct Box {
        double left, right, bottom, top;
    };
    static Box CellBox(int column, int row);
    template <class Visit>
    static void ForEachCell(const CCCollisionCircle& range, float widest, float narrowest,
                            Visit visit);

    // m_towers[m_cellStart[c] .. m_cellStart[c + 1]) are the towers of cell c.
    std::vector<int> m_cellStart = std::vector<int>(kColumns * kRows + 1, 0);
    std::vector<std::uint16_t> m_towers;
    // With an enemy circle of no finite size every tower is near every enemy.
    bool m_everywhere = false;
    std::vector<std::uint16_t> m_all;
};
