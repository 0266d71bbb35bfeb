#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "world/cc_game_world.h"

namespace {

std::unique_ptr<CCGameWorld> WorldWithMoney(int money) {
    auto world = std::make_unique<CCGameWorld>();
    world->m_money = money;
    return world;
}

}  // namespace

TEST(Money, APriceEqualToTheMoneyCanBePaid) {
    auto world = WorldWithMoney(300);
    EXPECT_TRUE(world->CanAfford(300));
    EXPECT_FALSE(world->CanAfford(300.5f));
    EXPECT_TRUE(world->CanAfford(0));
    EXPECT_TRUE(world->CanAfford(299.5f));
}

TEST(Money, InDebtNothingIsAffordableButAFreeOrNegativePriceFromZero) {
    auto world = WorldWithMoney(-1);
    EXPECT_FALSE(world->CanAfford(0));
    EXPECT_TRUE(world->CanAfford(-1));
}

TEST(Money, TheMoneyIsComparedExactlyEvenWhereAFloatCannotHoldIt) {
    // 16777219 has no float of its own; rounded to one it would equal the price.
    auto world = WorldWithMoney(16777219);
    EXPECT_FALSE(world->CanAfford(16777220.0f));
    EXPECT_TRUE(world->CanAfford(16777218.0f));
}

TEST(Money, SpendingAndEarningCutTowardZero) {
    struct Case {
        int money;
        bool spend;
        float amount;
        int expected;
    };
    const Case cases[] = {
        {300, true, 60.5f, 239},                          // 239.5
        {0, false, 0.9f, 0},                              // 0.9
        {0, true, 0.5f, 0},                               // -0.5 cuts up to 0
        {0, true, 1.5f, -1},                              // -1.5 cuts up to -1
        {100, false, 55, 155},   {-10, false, 0.5f, -9},  // -9.5
        {50, true, 200, -150},                            // no bound is checked
    };
    for (const Case& c : cases) {
        auto world = WorldWithMoney(c.money);
        if (c.spend) {
            world->SpendMoney(c.amount);
        } else {
            world->EarnMoney(c.amount);
        }
        EXPECT_EQ(world->m_money, c.expected) << c.money << (c.spend ? " - " : " + ") << c.amount;
    }
}

// Money stops at 9999999 either way, so that no sum overflows the int, even
// from a hostile saved value of INT_MAX.
TEST(Money, AResultBeyondTheBoundStopsAtIt) {
    struct Case {
        int money;
        double set;
        int expected;
    };
    const Case cases[] = {
        {0, 9999999.0, 9999999}, {0, 10000000.0, 9999999}, {0, -10000000.0, -9999999},
        {0, 1e300, 9999999},     {0, INT_MAX, 9999999},    {0, INT_MIN, -9999999},
        {5, std::nan(""), 5},    {0, 9999998.9, 9999998},  {0, -0.5, 0},
    };
    for (const Case& c : cases) {
        auto world = WorldWithMoney(c.money);
        world->SetMoney(c.set);
        EXPECT_EQ(world->m_money, c.expected) << c.set;
    }
    auto rich = WorldWithMoney(9999990);
    rich->EarnMoney(1e10f);
    EXPECT_EQ(rich->m_money, 9999999);
    rich->EarnMoney(1.0f);
    EXPECT_EQ(rich->m_money, 9999999);
    auto poor = WorldWithMoney(-9999990);
    poor->SpendMoney(1e10f);
    EXPECT_EQ(poor->m_money, -9999999);
    // Money that never came through here (a field written directly) is brought
    // back within the bound by the next change, without overflow.
    auto forged = WorldWithMoney(INT_MAX);
    forged->EarnMoney(80.0f);
    EXPECT_EQ(forged->m_money, 9999999);
}
