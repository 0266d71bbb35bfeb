#include "towers/cc_tower_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kLeft = -CCTowerGrid::kCell * CCTowerGrid::kColumns / 2;
constexpr float kBottom = -CCTowerGrid::kCell * CCTowerGrid::kRows / 2;
// Beyond the sum of the radii: the overlap test rounds its distance to float,
// and an enemy's cell is found by rounded arithmetic too.
constexpr float kSlack = 2.0f;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// How far x lies outside [low, high].
double Outside(double x, double low, double high) {
    return std::max({low - x, 0.0, x - high});
}
}  // namespace

int CCTowerGrid::Column(float x) {
    const float c = std::floor((x - kLeft) / kCell);
    return c < 0.0f ? 0 : c >= kColumns ? kColumns - 1 : static_cast<int>(c);
}

int CCTowerGrid::Row(float y) {
    const float r = std::floor((y - kBottom) / kCell);
    return r < 0.0f ? 0 : r >= kRows ? kRows - 1 : static_cast<int>(r);
}

bool CCTowerGrid::Reaches(float x, float y, float reach, int column, int row) {
    const double left = column == 0 ? -kInfinity : kLeft + column * kCell;
    const double right = column == kColumns - 1 ? kInfinity : kLeft + (column + 1) * kCell;
    const double bottom = row == 0 ? -kInfinity : kBottom + row * kCell;
    const double top = row == kRows - 1 ? kInfinity : kBottom + (row + 1) * kCell;
    const double dx = Outside(x, left, right);
    const double dy = Outside(y, bottom, top);
    return dx * dx + dy * dy <= static_cast<double>(reach) * reach;
}

template <class Visit>
void CCTowerGrid::ForEachCell(const CCCollisionCircle& range, float enemyRadius, Visit visit) {
    // A centre that is not a finite number, or a radius that is not a number,
    // overlaps nothing; an infinite radius reaches every cell.
    if (!std::isfinite(range.m_x) || !std::isfinite(range.m_y) || std::isnan(range.m_radius)) {
        return;
    }
    const float reach = range.m_radius + enemyRadius + kSlack;
    if (!(reach >= 0.0f)) {
        return;
    }
    const int c0 = Column(range.m_x - reach), c1 = Column(range.m_x + reach);
    const int r0 = Row(range.m_y - reach), r1 = Row(range.m_y + reach);
    for (int row = r0; row <= r1; ++row) {
        for (int column = c0; column <= c1; ++column) {
            if (Reaches(range.m_x, range.m_y, reach, column, row)) visit(row * kColumns + column);
        }
    }
}

void CCTowerGrid::Build(const std::vector<CCCollisionCircle>& ranges, float enemyRadius) {
    const int count = static_cast<int>(ranges.size());
    m_all.resize(ranges.size());
    for (int i = 0; i < count; ++i) m_all[i] = static_cast<std::uint16_t>(i);
    m_everywhere = !(enemyRadius < std::numeric_limits<float>::infinity());
    std::fill(m_cellStart.begin(), m_cellStart.end(), 0);
    m_towers.clear();
    if (m_everywhere) {
        return;
    }
    enemyRadius = std::max(enemyRadius, 0.0f);
    for (const CCCollisionCircle& range : ranges) {
        ForEachCell(range, enemyRadius, [this](int cell) { ++m_cellStart[cell + 1]; });
    }
    for (int c = 0; c < kColumns * kRows; ++c) m_cellStart[c + 1] += m_cellStart[c];
    m_towers.resize(static_cast<std::size_t>(m_cellStart.back()));
    std::vector<int> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (int i = 0; i < count; ++i) {
        ForEachCell(ranges[i], enemyRadius, [&](int cell) {
            m_towers[next[cell]++] = static_cast<std::uint16_t>(i);
        });
    }
}

void CCTowerGrid::Near(float x, float y, const std::uint16_t** first,
                       const std::uint16_t** last) const {
    if (std::isnan(x) || std::isnan(y)) {
        *first = *last = m_all.data();
        return;
    }
    if (m_everywhere) {
        *first = m_all.data();
        *last = m_all.data() + m_all.size();
        return;
    }
    const int cell = Row(y) * kColumns + Column(x);
    *first = m_towers.data() + m_cellStart[cell];
    *last = m_towers.data() + m_cellStart[cell + 1];
}
