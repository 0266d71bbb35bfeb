/*
 * Sorts enemy circles into a fixed grid with a counting sort, so that a range query only looks at
 * nearby cells. Build counts the enemies of each cell into m_cellStart and turns those counts into
 * prefix offsets. It then scatters the enemy indices into m_indices in list order, which keeps
 * each cell's run ascending. Candidates widens the range by the largest enemy radius seen in Build
 * plus slack, sets one bit in m_marks per enemy in the covered cells, and reads the bits back in
 * ascending order. Build has to run again after the enemies move, because queries rely on its
 * radius and offsets.
 */
#include "towers/cc_enemy_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "enemies/cc_enemy_0.h"
#include "engine/cc_collision_circle.h"

namespace {
constexpr float kLeft = -CCEnemyGrid::kCell * CCEnemyGrid::kColumns / 2;
constexpr float kBottom = -CCEnemyGrid::kCell * CCEnemyGrid::kRows / 2;
// Beyond the sum of the radii: the overlap test rounds its distance to float.
constexpr float kSlack = 2.0f;
constexpr int kNoCell = -1;
}  // namespace

// Out-of-field positions clamp to a border column. For example, x = 800 gives floor((800 + 768) /
// 32) = 49, which clamps to 47.
int CCEnemyGrid::Column(float x) {
    const float c = std::floor((x - kLeft) / kCell);
    return c < 0.0f ? 0 : c >= kColumns ? kColumns - 1 : static_cast<int>(c);
}

int CCEnemyGrid::Row(float y) {
    const float r = std::floor((y - kBottom) / kCell);
    return r < 0.0f ? 0 : r >= kRows ? kRows - 1 : static_cast<int>(r);
}

void CCEnemyGrid::Build(const std::vector<CCEnemy_0*>& enemies) {
    const int count = static_cast<int>(enemies.size());
    m_cellOf.resize(enemies.size());
    m_indices.resize(enemies.size());
    m_marks.resize((enemies.size() + 63) / 64);
    std::fill(m_cellStart.begin(), m_cellStart.end(), 0);
    m_maxRadius = 0.0f;
    for (int i = 0; i < count; ++i) {
        const CCCollisionCircle& circle = *enemies[i]->m_circle;
        // A centre that is not a number overlaps nothing: it is in no cell.
        if (!std::isfinite(circle.m_x) || !std::isfinite(circle.m_y)) {
            m_cellOf[i] = kNoCell;
            continue;
        }
        m_maxRadius = std::max(m_maxRadius, circle.m_radius);
        m_cellOf[i] = Row(circle.m_y) * kColumns + Column(circle.m_x);
        // Counting into slot cell + 1 means the prefix sum that follows leaves each cell's start
        // offset in that cell's own slot.
        ++m_cellStart[m_cellOf[i] + 1];
    }
    for (int c = 0; c < kColumns * kRows; ++c) m_cellStart[c + 1] += m_cellStart[c];
    std::vector<int> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (int i = 0; i < count; ++i) {
        if (m_cellOf[i] != kNoCell) m_indices[next[m_cellOf[i]]++] = i;
    }
}

void CCEnemyGrid::Candidates(const CCCollisionCircle& range, std::vector<int>& out) const {
    out.clear();
    // Widening by the largest radius keeps the result a superset: an enemy can overlap only when
    // its centre lies within this distance.
    const float reach = range.m_radius + m_maxRadius + kSlack;
    if (!std::isfinite(range.m_x) || !std::isfinite(range.m_y) || !(reach >= 0.0f)) {
        return;  // overlaps nothing
    }
    // The cells' enemies marked in one bit each, then read in list order.
    std::fill(m_marks.begin(), m_marks.end(), 0);
    const int c0 = Column(range.m_x - reach), c1 = Column(range.m_x + reach);
    const int r0 = Row(range.m_y - reach), r1 = Row(range.m_y + reach);
    for (int r = r0; r <= r1; ++r) {
        // The cells c0 to c1 of one row are adjacent in m_indices, so a single run covers them
        // all. It goes from the first cell's start to the end of the last cell.
        const int last = m_cellStart[r * kColumns + c1 + 1];
        for (int k = m_cellStart[r * kColumns + c0]; k < last; ++k) {
            const int i = m_indices[k];
            m_marks[i >> 6] |= std::uint64_t{1} << (i & 63);
        }
    }
    for (std::size_t word = 0; word < m_marks.size(); ++word) {
        for (std::uint64_t bits = m_marks[word]; bits != 0; bits &= bits - 1) {
            out.push_back(static_cast<int>(word * 64) + __builtin_ctzll(bits));
        }
    }
}
