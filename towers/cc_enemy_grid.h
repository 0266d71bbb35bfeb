#pragma once
// The enemies in play sorted into a uniform grid of the play field, rebuilt
// once per step before targeting, so that a tower looks only at the enemies
// near its range instead of all of them. A query hands back candidates in
// the order of the enemy list, so that every tower still meets the enemies in
// the order it always did and picks exactly the same targets; each candidate
// still goes through the exact overlap test.
#include <cstdint>
#include <vector>

class CCCollisionCircle;
class CCEnemy_0;

class CCEnemyGrid {
public:
    // Cells of 32 pixels over x within 768 and y within 512 of the centre;
    // an enemy beyond them counts in the nearest border cell.
    static constexpr float kCell = 32.0f;
    static constexpr int kColumns = 48;
    static constexpr int kRows = 32;

    void Build(const std::vector<CCEnemy_0*>& enemies);
    // Indices into the vector given to Build, ascending, of every enemy whose
    // circle may overlap `range`; every enemy that overlaps it is among them.
    void Candidates(const CCCollisionCircle& range, std::vector<int>& out) const;

private:
    static int Column(float x);
    static int Row(float y);

    // m_indices[m_cellStart[c] .. m_cellStart[c + 1]) are the enemies of cell
    // c, ascending.
    std::vector<int> m_cellStart = std::vector<int>(kColumns * kRows + 1, 0);
    std::vector<int> m_cellOf;
    std::vector<int> m_indices;
    mutable std::vector<std::uint64_t> m_marks;  // one bit per enemy, for Candidates
    float m_maxRadius = 0.0f;
};
