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

// (int) truncates, which is the floor for the numbers that reach it.
int CCTowerGrid::Column(float x) {
    const float c = (x - kLeft) / kCell;
    return c >= kColumns ? kColumns - 1 : c >= 0.0f ? static_cast<int>(c) : 0;
}

int CCTowerGrid::Row(float y) {
    const float r = (y - kBottom) / kCell;
    return r >= kRows ? kRows - 1 : r >= 0.0f ? static_cast<int>(r) : 0;
}

CCTowerGrid::Box CCTowerGrid::CellBox(int column, int row) {
    return {column == 0 ? -kInfinity : kLeft + column * kCell,
            column == kColumns - 1 ? kInfinity : kLeft + (column + 1) * kCell,
            row == 0 ? -kInfinity : kBottom + row * kCell,
            row == kRows - 1 ? kInfinity : kBottom + (row + 1) * kCell};
}

template <class Visit>
void CCTowerGrid::ForEachCell(const CCCollisionCircle& range, float widest, float narrowest,
                              Visit visit) {
    // A centre that is not a finite number, or a radius that is not a number,
    // overlaps nothing; an infinite radius reaches every cell.
    const float x = range.m_x, y = range.m_y;
    if (!std::isfinite(x) || !std::isfinite(y) || std::isnan(range.m_radius)) {
        return;
    }
    const float reach = range.m_radius + widest + kSlack;
    if (!(reach >= 0.0f)) {
        return;
    }
    // Inside: the cell's farthest corner lies well within the sum of the
    // radii, the rounding of float distances and of the cell of a centre
    // included.
    const double sure = static_cast<double>(range.m_radius) + narrowest;
    const int c0 = Column(x - reach), c1 = Column(x + reach);
    const int r0 = Row(y - reach), r1 = Row(y + reach);
    for (int row = r0; row <= r1; ++row) {
        for (int column = c0; column <= c1; ++column) {
            const Box box = CellBox(column, row);
            const double nearX = Outside(x, box.left, box.right);
            const double nearY = Outside(y, box.bottom, box.top);
            if (nearX * nearX + nearY * nearY > static_cast<double>(reach) * reach) {
                continue;
            }
            const double farX = std::max(std::fabs(x - box.left), std::fabs(box.right - x));
            const double farY = std::max(std::fabs(y - box.bottom), std::fabs(box.top - y));
            const double far = std::sqrt(farX * farX + farY * farY);
            visit(row * kColumns + column, far + kSlack + far * 1.0e-5 < sure);
        }
    }
}

void CCTowerGrid::Build(const std::vector<CCCollisionCircle>& ranges, float widest,
                        float narrowest) {
    const int count = static_cast<int>(ranges.size());
    m_all.resize(ranges.size());
    for (int i = 0; i < count; ++i) m_all[i] = static_cast<std::uint16_t>(i);
    m_everywhere = !(widest < std::numeric_limits<float>::infinity());
    std::fill(m_cellStart.begin(), m_cellStart.end(), 0);
    m_towers.clear();
    if (m_everywhere) {
        return;
    }
    widest = std::max(widest, 0.0f);
    if (std::isnan(narrowest)) narrowest = -std::numeric_limits<float>::infinity();
    for (const CCCollisionCircle& range : ranges) {
        ForEachCell(range, widest, narrowest, [this](int cell, bool) { ++m_cellStart[cell + 1]; });
    }
    for (int c = 0; c < kColumns * kRows; ++c) m_cellStart[c + 1] += m_cellStart[c];
    m_towers.resize(static_cast<std::size_t>(m_cellStart.back()));
    std::vector<int> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (int i = 0; i < count; ++i) {
        ForEachCell(ranges[i], widest, narrowest, [&](int cell, bool inside) {
            m_towers[next[cell]++] = static_cast<std::uint16_t>(i | (inside ? kInside : 0));
        });
    }
}

int CCTowerGrid::Cell(float x, float y) {
    if (std::isnan(x) || std::isnan(y)) {
        return kNoCell;
    }
    return Row(y) * kColumns + Column(x);
}

void CCTowerGrid::Entries(int cell, const std::uint16_t** first, const std::uint16_t** last) const {
    if (cell == kNoCell) {
        *first = *last = m_all.data();
    } else if (m_everywhere) {
        *first = m_all.data();
        *last = m_all.data() + m_all.size();
    } else {
        *first = m_towers.data() + m_cellStart[cell];
        *last = m_towers.data() + m_cellStart[cell + 1];
    }
}
