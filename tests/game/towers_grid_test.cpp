// The tower grid of targeting and the one walk over the enemies that serves
// every tower: each enemy meets every tower it overlaps, in pass order,
// wherever the two stand (off the grid, on cell edges, with large radii);
// ties, marks and ring damage fall as in one pass per kind; and the grid
// follows a tower's new range and an enemy wider than any before.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "towers/cc_tower_grid.h"
#include "towers_fixture.h"

namespace {

CCCollisionCircle Circle(float x, float y, float r) {
    CCCollisionCircle circle;
    circle.SetCenter(x, y);
    circle.SetRadius(r);
    return circle;
}

TEST(TowerGrid, EveryTowerAnEnemyOverlapsIsInItsCellInAscendingOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Ranges inside, on cell edges, across and far beyond every side of the
    // grid, huge, infinite and not a number.
    const std::vector<CCCollisionCircle> ranges = {
        Circle(0, 0, 115),       Circle(16, 32, 0.5f),   Circle(-48, 16, 140),
        Circle(760, 500, 30),    Circle(3000, 0, 100),   Circle(0, -2900, 150),
        Circle(700, 0, 1400),    Circle(-767.5f, 0, 20), Circle(200, -150, 10),
        Circle(nan, 0, 100),     Circle(0, 0, nan),      Circle(-300, 300, inf),
        Circle(100.25f, 95, 99), Circle(-500, -300, 60), Circle(0, 0, -5),
        Circle(-2500, 200, 80),  Circle(100, 2000, 50)};
    const float widest = 40.0f, narrowest = 5.0f;
    CCTowerGrid grid;
    grid.Build(ranges, widest, narrowest);

    // Enemy centres on a lattice that crosses every range's edge, on cell
    // edges, and far off the grid, of every radius up to the widest.
    std::vector<CCCollisionCircle> enemies;
    for (float x = -2600; x <= 3200; x += 23.5f) {
        for (float y = -3100; y <= 2100; y += 19.75f) {
            enemies.push_back(Circle(x, y, std::fmod(std::fabs(x + y), widest)));
        }
    }
    // Just beyond the reach of the narrowest enemy, all round every range.
    for (const CCCollisionCircle& range : ranges) {
        for (float beyond : {0.25f, 1.0f, 1.75f}) {
            for (int step = 0; step < 90; ++step) {
                const float a = static_cast<float>(step) * 0.0698f;
                const float d = range.m_radius + narrowest + beyond;
                enemies.push_back(
                    Circle(range.m_x + d * std::cos(a), range.m_y + d * std::sin(a), narrowest));
            }
        }
    }
    const float places[][2] = {{0, 0},       {16, 32},   {-768, -512}, {767.9f, 511.9f}, {3050, 0},
                               {-2000, 300}, {0, -3000}, {nan, 0},     {0, nan}};
    for (const auto& p : places) enemies.push_back(Circle(p[0], p[1], widest));

    int overlaps = 0, inside = 0;
    for (const CCCollisionCircle& enemy : enemies) {
        const std::uint16_t* first = nullptr;
        const std::uint16_t* last = nullptr;
        grid.Entries(CCTowerGrid::Cell(enemy.m_x, enemy.m_y), &first, &last);
        std::vector<int> near;
        for (const std::uint16_t* entry = first; entry != last; ++entry) {
            const int i = CCTowerGrid::Index(*entry);
            near.push_back(i);
            if (CCTowerGrid::Inside(*entry) && enemy.m_radius >= narrowest) {
                ++inside;
                EXPECT_TRUE(enemy.Overlaps(ranges[i]))
                    << "range " << i << " said inside at " << enemy.m_x << ", " << enemy.m_y;
            }
        }
        ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
        for (int i = 0; i < static_cast<int>(ranges.size()); ++i) {
            if (!enemy.Overlaps(ranges[i])) continue;
            ++overlaps;
            EXPECT_NE(std::find(near.begin(), near.end(), i), near.end())
                << "range " << i << " missed at " << enemy.m_x << ", " << enemy.m_y;
        }
    }
    EXPECT_GT(overlaps, 1000);
    EXPECT_GT(inside, 1000);

    // With no finite bound on the enemies' size every tower is near.
    grid.Build(ranges, inf, narrowest);
    const std::uint16_t* first = nullptr;
    const std::uint16_t* last = nullptr;
    grid.Entries(CCTowerGrid::Cell(5000, 5000), &first, &last);
    EXPECT_EQ(last - first, static_cast<long>(ranges.size()));
}

class TargetWalk : public TowerField {};

TEST_F(TargetWalk, TiesGoToTheFirstInTheListAsWithoutTheGrid) {
    // Three walkers at the same distance, in three cells: the gun takes the
    // first of the list, and every one it preferred on the way is marked.
    CCPadRecord& pad = BuiltPad(TOWER_GUN, 0, 0, 4);
    CCEnemy_0* far = EnemyAt(0, 60, 60, 50.0f);
    CCEnemy_0* first = EnemyAt(0, -60, 10, 80.0f);
    CCEnemy_0* tie = EnemyAt(0, 10, -60, 80.0f);
    Step();
    EXPECT_EQ(TowerOf<CCModel2DTower>(pad).m_target, first);
    EXPECT_EQ(far->m_targeted, 1);
    EXPECT_EQ(first->m_targeted, 1);
    EXPECT_EQ(tie->m_targeted, 0);
}

TEST_F(TargetWalk, RingDamageFallsInPassOrderKindByKindThenPadByPad) {
    // Hit points whose float sums depend on the order of the subtractions.
    CCPadRecord& field = BuiltPad(TOWER_FIRE_2, 0, 0, 2);   // 0.16 a step
    CCPadRecord& pulse = BuiltPad(TOWER_FIRE, 0, 0, 4);     // 0.18 a step
    CCPadRecord& first = BuiltPad(TOWER_FIRE, 300, 0, 0);   // 0.05 a step
    CCPadRecord& second = BuiltPad(TOWER_FIRE, 300, 0, 1);  // 0.08 a step
    for (CCPadRecord* pad : {&field, &pulse, &first, &second}) {
        TowerOf<CCRingTower>(*pad).m_ringActive = 1;
    }
    CCEnemy_0* both = EnemyAt(0, 10, 0, 0, 1.0f);
    CCEnemy_0* pair = EnemyAt(0, 310, 0, 0, 0.3f);
    w.m_combatManager->Update(kStep);
    EXPECT_EQ(both->m_hp, 1.0f - 0.18f - 0.16f);
    EXPECT_EQ(pair->m_hp, 0.3f - 0.05f - 0.08f);
    EXPECT_EQ(both->m_hitBarVisible, 1);
}

TEST_F(TargetWalk, TheGridFollowsANewRangeAndAWiderEnemy) {
    CCPadRecord& pad = BuiltPad(TOWER_MISSILE, 0, 0, 0);  // range 140, then 200
    CCModel2DTower& gun = *pad.CurrentTower();
    CCEnemy_0* walker = EnemyAt(0, 180, 0, 5.0f);  // radius 10
    Step();
    EXPECT_EQ(gun.m_target, nullptr);
    pad.SetLevel(4);
    gun.ApplyLevelStats();
    Step();
    EXPECT_EQ(gun.m_target, walker);

    MoveTo(walker, 0, 400);
    Step();
    EXPECT_EQ(gun.m_target, nullptr);
    walker->m_circle->SetRadius(300.0f);
    Step();
    EXPECT_EQ(gun.m_target, walker);

    // In a cell that lies wholly within reach of the narrowest enemy so far
    // (its far corner 202.4 from the tower), but narrower than any before:
    // 201.75 away, it is tested exactly and misses the range.
    CCEnemy_0* narrow = EnemyAt(0, 191.5f, 63.5f, 900.0f);
    narrow->m_circle->SetRadius(0.5f);
    MoveTo(walker, 0, -700);
    Step();
    EXPECT_EQ(gun.m_target, nullptr);
}

}  // namespace
