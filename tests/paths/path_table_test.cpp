// The path table: the way-points, gates and arrows of every map, against
// points typed out here.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "paths/cc_path_table.h"

namespace {

using Points = std::vector<std::pair<float, float>>;

// Each test builds a fresh CCPathTable and reads its member arrays directly; Path(map) is that
// map's list of way-point pointers.
class PathTableTest : public ::testing::Test {
protected:
    const std::vector<CCPosition*>& Path(int map) const { return m_table.m_paths[map]; }

    void ExpectPoints(int map, const Points& expected) const {
        const auto& path = Path(map);
        // The size is asserted first so a wrong count stops the helper before it indexes past the
        // end; exact float comparison works because every typed point is a whole number.
        ASSERT_EQ(path.size(), expected.size()) << "map " << map;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(path[i]->m_x, expected[i].first) << "map " << map << " point " << i;
            EXPECT_EQ(path[i]->m_y, expected[i].second) << "map " << map << " point " << i;
        }
    }

    CCPathTable m_table;
};

bool IsPlayableMap(int map) {
    // The playable slots are 0 to 19 and 50 to 59; every other slot must stay empty.
    return map <= 19 || (map >= 50 && map <= 59);
}

TEST_F(PathTableTest, EveryMapHasItsPointCountAndNoOtherSlotIsFilled) {
    // The rows add up to 642: maps 0 to 9 hold 167 points, maps 10 to 19 hold 331 and maps 50 to
    // 59 hold 144, so the total also catches a mistyped row.
    const std::pair<int, size_t> counts[] = {
        {0, 14},  {1, 17},  {2, 14},  {3, 14},  {4, 17},  {5, 23},  {6, 17},  {7, 20},
        {8, 11},  {9, 20},  {10, 29}, {11, 42}, {12, 20}, {13, 32}, {14, 23}, {15, 36},
        {16, 34}, {17, 53}, {18, 26}, {19, 36}, {50, 14}, {51, 16}, {52, 14}, {53, 14},
        {54, 14}, {55, 8},  {56, 6},  {57, 20}, {58, 24}, {59, 14}};
    size_t total = 0;
    for (const auto& [map, count] : counts) {
        EXPECT_EQ(Path(map).size(), count) << "map " << map;
        total += Path(map).size();
    }
    EXPECT_EQ(total, 642u);
    // The second route is empty for every slot, playable or not.
    for (int map = 0; map < CCPathTable::kMapSlots; ++map) {
        EXPECT_TRUE(m_table.m_paths2[map].empty()) << "route 2, map " << map;
        if (!IsPlayableMap(map)) {
            EXPECT_TRUE(Path(map).empty()) << "map " << map;
        }
    }
}

TEST_F(PathTableTest, WayPointsOfSampleMapsAreTheMapsRoads) {
    // Maps 0 and 8 have diagonal corners; maps 56 and 55 below are made only of axis-parallel
    // legs.
    ExpectPoints(0, {{-347, 185},
                     {-159, 185},
                     {-142, 168},
                     {-130, 143},
                     {-130, -10},
                     {-112, -28},
                     {-94, -42},
                     {53, -42},
                     {76, -54},
                     {86, -76},
                     {87, -184},
                     {96, -208},
                     {126, -220},
                     {348, -220}});
    ExpectPoints(8, {{-343, 186},
                     {307, 186},
                     {329, 168},
                     {344, 130},
                     {344, -187},
                     {331, -205},
                     {301, -216},
                     {-308, -216},
                     {-333, -199},
                     {-340, -171},
                     {-340, 100}});
    ExpectPoints(56, {{-250, -120}, {198, -120}, {198, -75}, {-200, -75}, {-200, 97}, {250, 97}});
    ExpectPoints(55, {{-250, 115},
                      {-209, 115},
                      {-209, -113},
                      {-163, -113},
                      {-163, 11},
                      {203, 11},
                      {203, -120},
                      {250, -120}});
}

TEST_F(PathTableTest, EndsOfTheLongMapsAreWhereTheirRoadsEnd) {
    struct Ends {
        int map;
        float firstX, firstY, secondX, secondY, lastX, lastY;
    };
    // Each row gives the first, second and last point. On map 19 the road starts and ends at the
    // same height, y = 181.
    const Ends cases[] = {
        {11, -368, 177, -96, 177, 29, -219},   {17, -344, 186, -71, 185, -340, 101},
        {15, -345, 178, -62, 178, 58, -39},    {19, -351, 181, -81, 181, 351, 181},
        {58, -250, 115, -208, 115, 250, -120}, {4, -343, 186, 67, 186, 349, 186},
    };
    for (const Ends& c : cases) {
        const auto& path = Path(c.map);
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path.front()->m_x, c.firstX) << "map " << c.map;
        EXPECT_EQ(path.front()->m_y, c.firstY) << "map " << c.map;
        EXPECT_EQ(path[1]->m_x, c.secondX) << "map " << c.map;
        EXPECT_EQ(path[1]->m_y, c.secondY) << "map " << c.map;
        EXPECT_EQ(path.back()->m_x, c.lastX) << "map " << c.map;
        EXPECT_EQ(path.back()->m_y, c.lastY) << "map " << c.map;
    }
    // Map 17's middle: the notch through (8, -172).
    EXPECT_EQ(Path(17)[32]->m_x, 8);
    EXPECT_EQ(Path(17)[32]->m_y, -172);
}

TEST_F(PathTableTest, DirectionCodes) {
    // Codes 0 to 3 name the leg's direction (-x, +x, +y, -y) and 4 marks the final point.
    const int map50[] = {1, 2, 1, 3, 1, 3, 1, 2, 0, 2, 1, 3, 1, 4};
    ASSERT_EQ(Path(50).size(), std::size(map50));
    for (size_t i = 0; i < std::size(map50); ++i)
        EXPECT_EQ(Path(50)[i]->m_direction, map50[i]) << "point " << i;
    // Map 59 turns back towards -x once, after its second point.
    EXPECT_EQ(Path(59)[2]->m_direction, 0);
    // On maps 0 to 19 every point except the last carries code 2, whatever way its leg runs.
    for (int map = 0; map <= 19; ++map) {
        const auto& path = Path(map);
        for (size_t i = 0; i + 1 < path.size(); ++i)
            EXPECT_EQ(path[i]->m_direction, 2) << "map " << map << " point " << i;
        EXPECT_EQ(path.back()->m_direction, 4) << "map " << map;
    }
    // On the axis-parallel maps each code names the segment that really leaves the point.
    for (int map = 50; map <= 59; ++map) {
        const auto& path = Path(map);
        EXPECT_EQ(path.back()->m_direction, 4) << "map " << map;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const float dx = path[i + 1]->m_x - path[i]->m_x;
            const float dy = path[i + 1]->m_y - path[i]->m_y;
            // On map 56 the leg from (-250, -120) to (198, -120) has dx = 448, so code 1; from
            // (198, -120) to (198, -75) dx is 0 and dy is 45, so code 2; from (198, -75) to (-200,
            // -75) dx < 0, so code 0.
            const int expected = dx > 0 ? 1 : dx < 0 ? 0 : dy > 0 ? 2 : 3;
            EXPECT_TRUE(dx == 0 || dy == 0) << "map " << map << " point " << i;
            EXPECT_EQ(path[i]->m_direction, expected) << "map " << map << " point " << i;
        }
    }
}

TEST_F(PathTableTest, DropFlags) {
    const std::set<int> firstPointDrops = {7, 9, 17, 19};
    for (int map = 0; map < CCPathTable::kMapSlots; ++map) {
        if (!IsPlayableMap(map)) continue;
        const auto& path = Path(map);
        // The first point's drop flag is 1 on maps 50 to 59 and on maps 7, 9, 17 and 19, and 0
        // elsewhere; every later point carries 1.
        const int firstExpected = (map >= 50 || firstPointDrops.count(map)) ? 1 : 0;
        EXPECT_EQ(path.front()->m_dropFlag, firstExpected) << "map " << map;
        for (size_t i = 1; i < path.size(); ++i)
            EXPECT_EQ(path[i]->m_dropFlag, 1) << "map " << map << " point " << i;
    }
}

TEST_F(PathTableTest, MapsStayInsideTheirPlayArea) {
    std::set<const CCPosition*> seen;
    for (int map = 0; map < CCPathTable::kMapSlots; ++map) {
        if (!IsPlayableMap(map)) continue;
        const auto& path = Path(map);
        for (const CCPosition* p : path) {
            // Pointer identity across all maps shows that each way-point object belongs to one map
            // and one place only.
            EXPECT_TRUE(seen.insert(p).second) << "way-point shared, map " << map;
            EXPECT_EQ(p->m_x, std::round(p->m_x));
            EXPECT_EQ(p->m_y, std::round(p->m_y));
            if (map <= 19) {
                EXPECT_TRUE(p->m_x >= -368 && p->m_x <= 376) << "map " << map;
                EXPECT_TRUE(p->m_y >= -248 && p->m_y <= 191) << "map " << map;
            } else {
                EXPECT_TRUE(p->m_x >= -250 && p->m_x <= 250) << "map " << map;
                EXPECT_TRUE(p->m_y >= -120 && p->m_y <= 115) << "map " << map;
            }
        }
        // The first 20 maps start near the top-left corner; maps 50 to 59 run from x = -250 across
        // to x = 250.
        if (map <= 19) {
            EXPECT_TRUE(path[0]->m_x >= -368 && path[0]->m_x <= -339) << "map " << map;
            EXPECT_TRUE(path[0]->m_y >= 177 && path[0]->m_y <= 191) << "map " << map;
        } else {
            EXPECT_EQ(path.front()->m_x, -250) << "map " << map;
            EXPECT_EQ(path.back()->m_x, 250) << "map " << map;
        }
        // Every map's second point lies strictly to the right of its first.
        EXPECT_GT(path[1]->m_x, path[0]->m_x) << "map " << map << " must leave towards +x";
    }
}

TEST_F(PathTableTest, GateAndArrowTable) {
    // The constants are float roundings of M_PI / 2 and M_PI, which the last two checks confirm,
    // so the exact angle comparisons hold.
    constexpr float kHalfPi = 1.5707964f;
    constexpr float kPi = 3.1415927f;
    struct Gate {
        float startX, startY, endX, endY, endArrowX, endArrowY, endAngle;
    };
    const Gate gates[20] = {
        {-347, 185, 348, -220, 288, -220, -kHalfPi},   // 0
        {-345, 186, 343, -214, 343, -154, -kPi},       // 1
        {-344, 191, 347, -227, 287, -227, -kHalfPi},   // 2
        {-343, 185, 99, -20, 39, -20, -kHalfPi},       // 3
        {-343, 186, 349, 186, 349, 126, 0},            // 4
        {-342, 187, 357, -229, 357, -169, kPi},        // 5
        {-345, 185, 58, -151, 58, -91, kPi},           // 6
        {-345, 186, -345, -200, -285, -200, kHalfPi},  // 7
        {-343, 186, -340, 100, -340, 40, 0},           // 8
        {-348, 187, -348, -218, -288, -218, kHalfPi},  // 9
        {-351, 180, 351, -38, 351, -98, 0},            // 10
        {-368, 177, 29, -219, 89, -219, kHalfPi},      // 11
        {-351, 179, -255, -89, -195, -89, kHalfPi},    // 12
        {-344, 182, -345, -219, -285, -219, kHalfPi},  // 13
        {-341, 180, -341, 90, -341, 30, 0},            // 14
        {-345, 178, 58, -39, 118, -39, kHalfPi},       // 15
        {-353, 178, -352, -218, -292, -218, kHalfPi},  // 16
        {-344, 185, -340, 101, -340, 51, 0},           // 17
        {-339, 182, 358, -222, 298, -222, -kHalfPi},   // 18
        {-351, 181, 351, 181, 291, 181, -kHalfPi},     // 19
    };
    for (int map = 0; map < 20; ++map) {
        const Gate& g = gates[map];
        SCOPED_TRACE("map " + std::to_string(map));
        EXPECT_EQ(m_table.m_startX[map], g.startX);
        EXPECT_EQ(m_table.m_startY[map], g.startY);
        EXPECT_EQ(m_table.m_endX[map], g.endX);
        EXPECT_EQ(m_table.m_endY[map], g.endY);
        // Every start arrow sits 60 px right of its gate and is turned by -pi/2.
        EXPECT_EQ(m_table.m_startArrowX[map], g.startX + 60);
        EXPECT_EQ(m_table.m_startArrowY[map], g.startY);
        EXPECT_EQ(m_table.m_startArrowAngle[map], -kHalfPi);
        EXPECT_EQ(m_table.m_endArrowX[map], g.endArrowX);
        EXPECT_EQ(m_table.m_endArrowY[map], g.endArrowY);
        EXPECT_EQ(m_table.m_endArrowAngle[map], g.endAngle);
    }
    EXPECT_EQ(kHalfPi, static_cast<float>(M_PI / 2));
    EXPECT_EQ(kPi, static_cast<float>(M_PI));
}

TEST_F(PathTableTest, GatesSitOnThePathEndsAndArrowsPointAlongIt) {
    for (int map = 0; map < 20; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        const auto& path = Path(map);
        const CCPosition& first = *path.front();
        const CCPosition& last = *path.back();
        const CCPosition& beforeLast = *path[path.size() - 2];
        EXPECT_EQ(m_table.m_startX[map], first.m_x);
        // Two start gates sit one pixel off their first point.
        const float startDy = map == 9 ? 1.0f : map == 17 ? -1.0f : 0.0f;
        EXPECT_EQ(m_table.m_startY[map], first.m_y + startDy);
        EXPECT_EQ(m_table.m_endX[map], last.m_x);
        EXPECT_EQ(m_table.m_endY[map], last.m_y);

        // The end arrow stands back along the final leg, 60 px (map 17: 50 px),
        // and its turned +y axis follows the direction of travel.
        const float ax = m_table.m_endArrowX[map] - last.m_x;
        const float ay = m_table.m_endArrowY[map] - last.m_y;
        EXPECT_FLOAT_EQ(std::hypot(ax, ay), map == 17 ? 50.0f : 60.0f);
        const float legX = last.m_x - beforeLast.m_x;
        const float legY = last.m_y - beforeLast.m_y;
        EXPECT_LT(ax * legX + ay * legY, 0.0f);
        const float angle = m_table.m_endArrowAngle[map];
        // Turning the +y axis by angle a gives (-sin a, cos a); on map 0, a = -pi/2 gives (1, 0),
        // which lies along the leg (222, 0) with a cosine of 1.
        const float pointsX = -std::sin(angle);
        const float pointsY = std::cos(angle);
        EXPECT_GT((pointsX * legX + pointsY * legY) / std::hypot(legX, legY), 0.99f);
    }
}

}  // namespace
