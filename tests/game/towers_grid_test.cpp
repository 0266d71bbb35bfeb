// The enemy grid of targeting: every enemy that overlaps a range is among its
// candidates, in the order of the enemy list, wherever the enemies stand (off
// the grid, on cell edges, with a large radius), and a tower picks the same
// target through it as the list order demands.
#include <cmath>
#include <limits>
#include <vector>

#include "towers/cc_enemy_grid.h"
#include "towers_fixture.h"

namespace {

class EnemyGridTest : public TowerField {
protected:
    std::vector<int> Overlapping(const CCCollisionCircle& range) {
        std::vector<int> out;
        const auto& active = sim.enemies().m_active;
        for (std::size_t i = 0; i < active.size(); ++i) {
            if (active[i]->m_circle->Overlaps(range)) out.push_back(static_cast<int>(i));
        }
        return out;
    }
};

TEST_F(EnemyGridTest, CandidatesHoldEveryOverlapInListOrder) {
    // A spread of places: inside, on cell edges, beyond every side of the
    // grid, and one not a number.
    const float places[][2] = {{0, 0},           {31.9f, 32},  {32, 32},     {-768, -512},
                               {767.9f, 511.9f}, {2000, 10},   {-2000, 0},   {0, 3000},
                               {600, -900},      {95.5f, -64}, {-33, 70.2f}, {400, 300},
                               {-500, -300},     {700, 400}};
    for (const auto& p : places) EnemyAt(0, p[0], p[1]);
    CCEnemy_0* big = EnemyAt(0, 300, -200);
    big->m_circle->SetRadius(150.0f);  // reaches far beyond its own cell
    EnemyAt(0, std::numeric_limits<float>::quiet_NaN(), 0);
    CCEnemyGrid grid;
    grid.Build(sim.enemies().m_active);

    const float ranges[][3] = {{0, 0, 50},     {32, 32, 0.5f}, {700, 0, 1400},  {760, 500, 30},
                               {1900, 0, 120}, {0, 2900, 150}, {200, -150, 10}, {-40, 60, 200}};
    for (const auto& r : ranges) {
        CCCollisionCircle range;
        range.SetCenter(r[0], r[1]);
        range.SetRadius(r[2]);
        std::vector<int> candidates;
        grid.Candidates(range, candidates);
        EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
        std::vector<int> kept;
        for (int i : candidates) {
            if (sim.enemies().m_active[i]->m_circle->Overlaps(range)) kept.push_back(i);
        }
        EXPECT_EQ(kept, Overlapping(range)) << "range at " << r[0] << ", " << r[1] << " r " << r[2];
    }
}

TEST_F(EnemyGridTest, TiesGoToTheFirstInTheListAsWithoutTheGrid) {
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

}  // namespace
