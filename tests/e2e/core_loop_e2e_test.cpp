// The core loop of play with the real game: a pad's build menu with the
// prices of the kinds the map offers, a tower built for its price with the
// build sound, upgrades and a sale through the tower menu at the prices and
// sell values of the tower tables, and towers beside the path that shoot and
// kill, the kill paying into the HUD's money.
#include <gtest/gtest.h>

#include <fstream>

#include "app_run.h"

namespace {

using e2e::GameRun;
using e2e::Gone;
using e2e::Image;
using e2e::Text;

struct Point {
    int x;
    int y;
};

// Pads of map 0 (mission 1), in centred pixels: one far from the path, where
// a tower finds nothing in range, and two beside the path's second half,
// which the walkers reach while the first towers are being built and sold.
constexpr Point kQuietPad{-328, -282};
constexpr Point kMissilePad{156, -115};
constexpr Point kGunPad{24, -102};
// The HUD's double-speed button.
constexpr Point kSpeedButton{-250, 350};

// The build menu's buttons around the pad, one per kind of the family.
constexpr Point kBuildOffsets[6] = {{-45, 30}, {0, 30}, {45, 30}, {-45, -30}, {0, -30}, {45, -30}};

Point BuildButton(Point pad, int kind) {
    return {pad.x + kBuildOffsets[kind].x, pad.y + kBuildOffsets[kind].y};
}
Point UpgradeButton(Point pad) {
    return {pad.x, pad.y + 40};
}
Point SellButton(Point pad) {
    return {pad.x, pad.y - 40};
}

// The price label of a build button, in the 16-pixel font.
Text BuildPrice(Point pad, int kind, const std::string& price) {
    const Point button = BuildButton(pad, kind);
    return {16, price, button.x - 16, button.y - 19};
}
// The tower menu's labels: the next upgrade's price and the sell value.
Text UpgradePrice(Point pad, const std::string& price) {
    return {16, price, pad.x - 16, pad.y + 40 + 34};
}
Text SellValue(Point pad, const std::string& value) {
    return {16, value, pad.x - 16, pad.y - 40 - 18};
}

class CoreLoopTest : public e2e::AppRun {
protected:
    void Click(Point p) { AppRun::Click(p.x, p.y); }
};

TEST_F(CoreLoopTest, BuildUpgradeSellAndAKillMoveTheHudMoney) {
    const std::vector<float> buildSound = e2e::SoundAsPlayed("sound_createtower.wav");
    ASSERT_FALSE(buildSound.empty());
    e2e::DiskAudio audio;
    GameRun::Options options;
    audio.AddTo(options);
    Start(options);
    // Mission 1 saved before its first wave (four walkers five seconds
    // apart), with money to spare, all 20 lives and no stones: only the towers
    // built here shoot, and only at the walkers.
    std::ofstream(m_run->Folder() + "/savetowerdata", std::ios::binary)
        << "0\n1\n0\n5000\n20\n0\n0\n";
    AppRun::Click(0, -30);
    ASSERT_TRUE(ExpectMoney("core-continued", 5000, "the saved money"));

    // An empty pad's build menu offers map 0's kinds 0 to 3 at their prices.
    Click(kQuietPad);
    Expect("core-build-menu",
           {BuildPrice(kQuietPad, 0, "$60"), BuildPrice(kQuietPad, 1, "$60"),
            BuildPrice(kQuietPad, 2, "$100"), BuildPrice(kQuietPad, 3, "$100"),
            Gone(BuildPrice(kQuietPad, 4, "$110")), Gone(BuildPrice(kQuietPad, 5, "$180"))});

    // A gun tower for 60, with the build sound (the music plays along); the
    // second before the build holds music but not the sound.
    const std::size_t beforeBuild = audio.Mark();
    Click(BuildButton(kQuietPad, 0));
    EXPECT_TRUE(audio.WaitForPlayed(buildSound, beforeBuild)) << "no build sound";
    const std::size_t second = e2e::DiskAudio::kBytesPerSecond;
    EXPECT_LT(
        audio.LoudnessOf(buildSound, beforeBuild - std::min(beforeBuild, second), beforeBuild), 0.3)
        << "the check hears the build sound in the music";
    ExpectMoney("core-built", 4940, "5000 less the gun's price");

    // Its tower menu: two upgrades for 80 and 100 (the menu stays open), and
    // the sale at level 2 for 190.
    Click(kQuietPad);
    Expect("core-tower-menu", {UpgradePrice(kQuietPad, "$80"), SellValue(kQuietPad, "$55")});
    Click(UpgradeButton(kQuietPad));
    ExpectMoney("core-upgraded-1", 4860, "4940 less the upgrade to level 1");
    Expect("core-tower-menu-1", {UpgradePrice(kQuietPad, "$100"), SellValue(kQuietPad, "$120")});
    Click(UpgradeButton(kQuietPad));
    ExpectMoney("core-upgraded-2", 4760, "4860 less the upgrade to level 2");
    Expect("core-tower-menu-2", {UpgradePrice(kQuietPad, "$150"), SellValue(kQuietPad, "$190")});
    Click(SellButton(kQuietPad));
    ExpectMoney("core-sold", 4950, "4760 and the sell value of level 2");
    Click(kQuietPad);
    Expect("core-sold-pad-builds-again", {BuildPrice(kQuietPad, 0, "$60")});
    Click(kQuietPad);  // closes the menu

    // Beside the path: a gun, and a missile tower raised to level 4. Kills may
    // pay from now on, so the money is read once the towers stand.
    Click(kGunPad);
    Click(BuildButton(kGunPad, 0));
    Click(kMissilePad);
    Click(BuildButton(kMissilePad, 3));
    Click(kMissilePad);
    const char* const upgrades[][2] = {
        {"$150", "$80"}, {"$250", "$200"}, {"$300", "$420"}, {"$450", "$700"}};
    for (int level = 0; level < 4; ++level) {
        const std::string name = "core-missile-" + std::to_string(level);
        Expect(name, {UpgradePrice(kMissilePad, upgrades[level][0]),
                      SellValue(kMissilePad, upgrades[level][1])});
        Click(UpgradeButton(kMissilePad));
    }
    Image shot = Expect("core-missile-4", {SellValue(kMissilePad, "$1100")});
    const int built = Money(shot);
    ASSERT_GT(built, 0) << "no money in the HUD";
    EXPECT_LE(built, 4950 - 60 - 100 - 150 - 250 - 300 - 450 + 10 * 5)
        << "the towers cost what they cost (a few kills may have paid)";

    // The towers shoot, and a kill raises the money. (When the walkers of the
    // first wave have passed, the next wave's come a few seconds later.) At
    // double speed, the walkers reach the towers in half the time.
    Click(kSpeedButton);
    ExpectScreen(
        "core-kill", [&](const Image& s) { return Money(s) > built; },
        "no kill paid into the money " + std::to_string(built), e2e::kStartDeadline);

    ASSERT_TRUE(m_run->CloseWindow());
    std::optional<int> code = m_run->WaitForExit();
    ASSERT_TRUE(code) << m_run->Stderr();
    EXPECT_EQ(*code, 0) << m_run->Stderr();
}

}  // namespace
