// The playing screen as its draw queue records it: the HUD's texts with their
// numbers and its buttons in every state, the in-game menu and both end
// dialogs, and the layers back to front.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "app_fixture.h"
#include "drawing/drawn_quads.h"
#include "effects/cc_add_money_list.h"
#include "effects/cc_explosion_manager.h"
#include "effects/cc_reward_list.h"
#include "enemies/cc_enemy_0_list.h"
#include "engine/bitmap_font.h"
#include "projectiles/cc_bullet_lists.h"
#include "towers/cc_pad_list.h"

namespace apptest {
namespace {

using qvtest::Img;
using qvtest::Step;
using qvtest::Text;

// Looks an image up by name through the texture manager's single instance so steps compare with
// the recorded image pointers.
CCImage* Named(const char* name) {
    return CCTextureManager::GetInstance()->GetImage(name);
}

class PlayingDrawingTest : public AppTest {
protected:
    // The cursor at (123, -45) marks the frame's last quad; the early return skips setup when the
    // base setup failed fatally.
    void SetUp() override {
        AppTest::SetUp();
        if (HasFatalFailure()) return;
        m_app->m_screenState = SCREEN_PLAYING;
        m_app->m_cursorX = 123.0f;
        m_app->m_cursorY = -45.0f;
        m_draws.emplace();
        // The HUD writes in a font of size 20, the dialogs in sizes 20 and 30.
        m_small.emplace(20.0f);
        m_big.emplace(30.0f);
    }
    void TearDown() override {
        // The recording goes first; then every world flag, the first pad list's menu and the level
        // are put back, since the world is shared with later tests.
        m_draws.reset();
        if (m_app) {
            for (int& flag : World().m_flags) flag = 0;
            World().m_towerPads[0]->m_menuState = MENU_NONE;
            m_app->ResetLevel();
        }
        AppTest::TearDown();
    }

    void DrawFrame() {
        // Clearing first makes indices and size() refer to this frame alone.
        m_draws->Clear();
        m_app->Draw();
    }
    // The steps from the HUD's first panel to the end of the frame are exactly
    // the HUD, then `after`, then the cursor.
    void ExpectHudThen(const std::vector<Step>& hud, const std::vector<Step>& after,
                       const std::string& what) {
        // Matching starts at the first HUD panel, so every field layer drawn before it is ignored
        // here; texts read with the size-20 font unless a step names its own.
        const int first = m_draws->Find(Named("displaybar"));
        ASSERT_GE(first, 0) << what << ": no HUD panel drawn";
        std::vector<Step> steps = hud;
        steps.insert(steps.end(), after.begin(), after.end());
        steps.push_back(Img(Named("mouse"), 123.0f, -45.0f));
        const size_t end = qvtest::ExpectSteps(*m_draws, *m_small, first, steps, what);
        EXPECT_EQ(end, m_draws->size()) << what << ": more drawn after the cursor";
    }
    std::vector<Step> Hud(const std::string& money, const std::string& wave,
                          const std::string& lives, const char* pause = "pic_stop",
                          const char* speed = "pic_doublecontinue",
                          const char* sound = "pic_sound") const {
        // Three panels with their texts, then four buttons 50 apart from x = -350 to -200 at scale
        // 0.8; the default names are the unpaused, normal speed and sound-on images.
        return {
            Img(Named("displaybar"), -90, 350),        Text(money, -130, 360),
            Img(Named("displaybar_2"), 92, 350),       Text(wave, 24, 360),
            Img(Named("displaybar"), 275, 350),        Text(lives, 220, 360),
            Img(Named("pic_option"), -350, 350, 0.8f), Img(Named(pause), -300, 350, 0.8f),
            Img(Named(speed), -250, 350, 0.8f),        Img(Named(sound), -200, 350, 0.8f),
        };
    }
    static Step Plate(float x, float y) {
        // Built field by field rather than through Img, because the menu's plates carry other
        // extra values than the single button_1 of the end dialogs.
        return {{Named("button_1"), x, y, 0.0f, 1.0f, 0.95f}, std::string()};
    }

    std::optional<qvtest::RecordedDraws> m_draws;
    std::optional<CCBitmapFont> m_small;
    std::optional<CCBitmapFont> m_big;
};

TEST_F(PlayingDrawingTest, HudTextsShowMoneyWaveAndLives) {
    const struct {
        int money, wave, lastWave, lives;
        const char *moneyText, *waveText, *livesText;
    } cases[] = {
        {300, 1, 20, 20, "$ 300", "Wave: 1/20", "Lives:20"},
        {0, 12, 30, 1, "$ 0", "Wave:12/30", "Lives:1"},
        {9999999, 40, 40, -2, "$ 9999999", "Wave:40/40", "Lives:-2"},
        {45, 7, 9, 0, "$ 45", "Wave: 7/ 9", "Lives:0"},
    };
    for (const auto& c : cases) {
        World().m_money = c.money;
        World().m_wave = c.wave;
        World().m_lastWave = c.lastWave;
        World().m_lives = c.lives;
        DrawFrame();
        ExpectHudThen(Hud(c.moneyText, c.waveText, c.livesText), {}, c.waveText);
    }
}

TEST_F(PlayingDrawingTest, HudButtonsShowTheirState) {
    World().m_money = 300;
    World().m_wave = 1;
    World().m_lastWave = 20;
    World().m_lives = 20;
    // All eight combinations of the three flags are drawn, each button picking its image from its
    // own flag only.
    for (int paused : {0, 1}) {
        for (int fast : {0, 1}) {
            for (int muted : {0, 1}) {
                Flag(WF_PAUSED) = paused;
                Flag(WF_FAST_MODE) = fast;
                Flag(WF_SOUND_MUTED) = muted;
                DrawFrame();
                ExpectHudThen(
                    Hud("$ 300", "Wave: 1/20", "Lives:20", paused ? "pic_continue" : "pic_stop",
                        fast ? "pic_doublecontinuenow" : "pic_doublecontinue",
                        muted ? "pic_notsound" : "pic_sound"),
                    {},
                    "paused " + std::to_string(paused) + ", fast " + std::to_string(fast) +
                        ", muted " + std::to_string(muted));
            }
        }
    }
}

TEST_F(PlayingDrawingTest, DialogsOverTheHudInTheirOrder) {
    World().m_money = 300;
    World().m_wave = 1;
    World().m_lastWave = 20;
    World().m_lives = 20;
    const CCBitmapFont* big = &*m_big;
    const CCBitmapFont* small = &*m_small;
    const std::vector<Step> menu = {
        Img(Named("menu_window"), 0, 0),
        Plate(0, 40),
        Plate(0, -10),
        Plate(0, -60),
        Text("Resume", -47, 53, big),
        Text("Restart", -55, 3, big),
        Text("Quit", -30, -47, big),
    };
    const std::vector<Step> gameOver = {
        Img(Named("menu_window"), 0, 0),
        Img(Named("button_1"), 0, -60),
        Text("OK", -12, -47, big),
        Text("Game Over", -72, 50, big),
    };
    const std::vector<Step> completed = {
        Img(Named("menu_window"), 0, 0),
        Img(Named("button_1"), 0, -60),
        Text("OK", -15, -50, small),
        Text("Congratulations!", -125, 50, big),
    };
    std::vector<Step> all = menu;
    all.insert(all.end(), gameOver.begin(), gameOver.end());
    all.insert(all.end(), completed.begin(), completed.end());
    const struct {
        const char* what;
        std::vector<int> flags;
        // A reference suffices because menu, gameOver, completed and all outlive the loop.
        const std::vector<Step>& steps;
    } cases[] = {
        {"in-game menu", {WF_MENU_OPEN}, menu},
        {"game over", {WF_GAME_OVER}, gameOver},
        {"mission completed", {WF_LEVEL_COMPLETED}, completed},
        {"all three", {WF_LEVEL_COMPLETED, WF_GAME_OVER, WF_MENU_OPEN}, all},
    };
    for (const auto& c : cases) {
        // All three dialog flags are cleared first so a flag from the previous case does not add a
        // dialog.
        for (int flag : {WF_MENU_OPEN, WF_GAME_OVER, WF_LEVEL_COMPLETED}) Flag(flag) = 0;
        for (int flag : c.flags) Flag(flag) = 1;
        DrawFrame();
        ExpectHudThen(Hud("$ 300", "Wave: 1/20", "Lives:20"), c.steps, c.what);
    }
}

// One of everything the screen draws, each list's quads known from drawing
// that list alone; the frame must draw them in the order of the layers.
TEST_F(PlayingDrawingTest, LayersBackToFront) {
    CCGameWorld& world = World();
    CCPadList& pads = *world.m_towerPads[0];
    CCPadList& pads2 = *world.m_towerPads2[0];
    CCEnemy_0_List& enemies = *world.m_enemyList;
    enemies.Clear();
    enemies.Update(1.0f);
    // Three pads are needed: one gets a tower, one another tower, and the third stays open for the
    // build menu.
    ASSERT_GE(pads.m_activePads.size(), 3u);
    CCPadRecord& tower = *pads.m_activePads[0];
    CCPadRecord& other = *pads.m_activePads[1];
    CCPadRecord& open = *pads.m_activePads[2];
    pads.RestoreTower(tower.m_padId, 0, 2);
    pads.RestoreTower(other.m_padId, 3, 1);
    ASSERT_EQ(tower.m_state, PAD_BUILT);
    // A coin on the tower, under it.
    world.m_rewardList->Add(0, tower.m_x, tower.m_y);
    // An open pad selected with the build menu gives the pad-menu layer something to draw.
    pads.m_selectedPad = &open;
    pads.m_menuState = MENU_BUILD;
    enemies.Spawn(0, 1);
    enemies.SpawnStone(252, 0.0f, 0.0f, 100.0f);
    ASSERT_FALSE(enemies.m_active.empty());
    CCEnemy_0* target = enemies.m_active[0];
    // List 2 is the one drawn under the enemies; lists 0, 3 and 7 stand for the other shots.
    static_cast<CCBullet_2_List&>(*world.m_bulletLists[2]).Fire(0, 10.0f, 10.0f, target);
    static_cast<CCBullet_0_List&>(*world.m_bulletLists[0]).Fire(1, 20.0f, 20.0f, target);
    static_cast<CCBullet_3_List&>(*world.m_bulletLists[3]).Fire(0, 30.0f, 30.0f, target);
    static_cast<CCBullet_7_List&>(*world.m_bulletLists[7]).Fire(1, 40.0f, 40.0f, target);
    world.m_addMoneyList->Add(50, 50.0f, 50.0f);
    world.m_explosionManager->AddKillBurst(50.0f, 50.0f);
    Flag(WF_MENU_OPEN) = 1;

    // Back to front; the lists' quads are told apart by image and place, the
    // rest by image.
    const std::vector<std::string> layers = {
        "gates and arrows",
        "coins",
        "pads and towers",
        "shots under the enemies",
        "enemies",
        "pad menus",
        "level marks",
        "other shots",
        "money markers",
        "explosions",
        "HUD",
        "in-game menu",
        "cursor",
    };
    auto bullets = [&world](std::initializer_list<int> kinds) {
        // Each chosen list is drawn through its CCBulletList base, in the order of the kinds
        // given.
        for (int k : kinds) static_cast<CCBulletList*>(world.m_bulletLists[k])->Draw();
    };
    // Each entry pairs a layer's index in layers with the draws that make it; gates, HUD, menu and
    // cursor are found by image instead.
    const std::vector<std::pair<int, std::function<void()>>> lists = {
        {1, [&] { world.m_rewardList->Draw(); }},
        {2,
         [&] {
             pads.DrawPads();
             pads2.DrawPads();
         }},
        {3, [&] { bullets({2}); }},
        {4, [&] { enemies.Draw(); }},
        {5,
         [&] {
             pads.Draw();
             pads2.Draw();
         }},
        {6,
         [&] {
             pads.DrawLevelMarks();
             pads2.DrawLevelMarks();
         }},
        {7,
         [&] {
             bullets({0, 1, 3, 4, 5, 6, 7, 9, 10, 11});
         }},
        {8, [&] { world.m_addMoneyList->Draw(); }},
        {9, [&] { world.m_explosionManager->Draw(); }},
    };
    using Key = std::tuple<const CCImage*, long, long>;
    auto keyOf = [](const CCDrawnQuad& q) {
        // A quad is keyed by its image and first corner rounded to hundredths, e.g. a corner at
        // 12.3456 gives 1235, so tiny float differences do not split one place.
        return Key{q.image, std::lround(q.corners[0] * 100), std::lround(q.corners[1] * 100)};
    };
    std::map<Key, int> byPlace;
    for (const auto& [layer, draw] : lists) {
        m_draws->Clear();
        draw();
        EXPECT_GT(m_draws->size(), 0u) << layers[layer] << " draw nothing alone";
        for (const CCDrawnQuad& q : m_draws->Quads()) {
            // A key already claimed by another layer means two lists drew the same quad and the
            // frame could not tell which layer it belongs to.
            const auto [it, added] = byPlace.emplace(keyOf(q), layer);
            EXPECT_TRUE(added || it->second == layer)
                << layers[layer] << " and " << layers[it->second] << " draw the same quad";
        }
    }
    CCRenderer::GetInstance()->Flush();
    std::map<const CCImage*, int> byImage;
    for (const char* name :
         {"pic_fire1", "pic_fire2", "pic_fire3", "pic_arrow_1", "pic_arrow_2", "pic_arrow_3"}) {
        // The gate and arrow images make layer 0.
        byImage[Named(name)] = 0;
    }
    for (const char* name : {"displaybar", "displaybar_2", "pic_option", "pic_stop",
                             "pic_doublecontinue", "pic_sound"}) {
        byImage[Named(name)] = 10;
    }
    // Code 0 is skipped; where both fonts return the same glyph image, the later assignment, 11,
    // wins.
    for (int code = 1; code < CCBitmapFont::kGlyphCodes; ++code) {
        if (CCImage* glyph = m_small->GetGlyph(static_cast<unsigned char>(code)))
            byImage[glyph] = 10;
        if (CCImage* glyph = m_big->GetGlyph(static_cast<unsigned char>(code))) byImage[glyph] = 11;
    }
    byImage[Named("menu_window")] = 11;
    byImage[Named("button_1")] = 11;
    byImage[Named("mouse")] = 12;

    // The frame that copies the still layer draws its pads before the gates
    // once, for the copy; the frames after it draw them back from the copy.
    DrawFrame();
    // Only the second frame stays recorded, since DrawFrame clears first.
    DrawFrame();
    std::vector<int> seen(layers.size(), 0);
    std::set<Key> inFrame;
    int last = 0;
    for (size_t i = 0; i < m_draws->size(); ++i) {
        const CCDrawnQuad& q = (*m_draws)[i];
        inFrame.insert(keyOf(q));
        int layer = -1;
        // Place decides before image, so a list's quad sharing an image with the HUD still lands
        // in its own layer.
        if (auto it = byPlace.find(keyOf(q)); it != byPlace.end()) {
            layer = it->second;
        } else if (auto it = byImage.find(q.image); it != byImage.end()) {
            layer = it->second;
        }
        // The first quad must be unclassified, as the background is in no layer.
        if (i == 0) {
            EXPECT_EQ(layer, -1) << "the background comes first";
            continue;
        }
        // Quads of no known layer are skipped and do not move the running maximum.
        if (layer < 0) continue;
        ++seen[layer];
        EXPECT_GE(layer, last) << layers[layer] << " drawn after " << layers[last] << " (quad " << i
                               << ")";
        // last keeps the highest layer seen so far, so any quad of a lower layer after it fails.
        last = std::max(last, layer);
    }
    for (size_t layer = 0; layer < layers.size(); ++layer) {
        EXPECT_GT(seen[layer], 0) << layers[layer] << " missing from the frame";
    }
    // Each list of shots is drawn, not only one of a layer.
    for (const auto& [key, layer] : byPlace) {
        // Layers 3 and 7 each hold several lists, so every one of their lone-drawn quads must also
        // appear in the frame.
        if (layer == 3 || layer == 7) {
            EXPECT_EQ(inFrame.count(key), 1u) << "a quad of the " << layers[layer] << " missing";
        }
    }
}

}  // namespace
}  // namespace apptest
