// What shots, bolts, beams, explosions, coins, money markers and enemies draw,
// read from the renderer's record on the loaded world: images, passes, tints,
// scales, turns, blend modes and filters, and the jitter rules of the bolt and
// beam meshes checked quad by quad on what was drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/drawn_quads.h"
#include "effects/cc_add_money_list.h"
#include "effects/cc_explosion.h"
#include "effects/cc_explosion_list.h"
#include "effects/cc_explosion_manager.h"
#include "effects/cc_reward_list.h"
#include "enemies/cc_enemy_0_list.h"
#include "engine/texture_manager.h"
#include "projectiles/cc_bullet_lists.h"
#include "towers/cc_towers.h"
#include "world/cc_anim_sets.h"
#include "world/loaded_world.h"

namespace {

using qvtest::kDegree;

CCImage* Named(const std::string& name) {
    CCImage* image = CCTextureManager::GetInstance()->GetImage(name.c_str());
    EXPECT_NE(image, nullptr) << name;
    return image;
}

// Fixture for every test below: on the loaded world it fixes mission 0 and wave 1, empties the
// enemy, bullet, explosion, reward and money-marker lists, and opens a 2D renderer in normal
// blending with vertex colours on. Each test then adds only the sprites it checks, so every
// recorded draw comes from them.
class DrawnPlay : public qvtest::LoadedWorldTest {
protected:
    void SetUp() override {
        qvtest::LoadedWorldTest::SetUp();
        World().m_mission = 0;
        World().m_wave = 1;
        Clean();
        // Normal blending is set here, and the tests expect BLEND_NORMAL on every draw that does
        // not choose its own mode. The hit-flash test relies on it to check that additive drawing
        // is undone afterwards.
        m_renderer = CCRenderer::GetInstance();
        m_renderer->Begin2D();
        m_renderer->SetBlendMode(BLEND_NORMAL);
        m_renderer->EnableVertexColors(true);
    }
    // Clean runs again so no sprite outlives its test. The null check covers a SetUp that stopped
    // before the renderer was stored; m_renderer starts as nullptr.
    void TearDown() override {
        Clean();
        if (m_renderer) m_renderer->Flush();
    }
    // Each list gets Clear followed by Update(1.0f), the same pairing the tests use between cases.
    // This way no sprite from an earlier case reaches a later Draw.
    void Clean() {
        CCGameWorld& w = World();
        w.m_enemyList->Clear();
        w.m_enemyList->Update(1.0f);
        for (CCSpriteList* sprites : w.m_bulletLists) {
            // Every entry of m_bulletLists is held as a CCSpriteList* and cast to CCBulletList to
            // reach Clear and Update.
            auto* list = static_cast<CCBulletList*>(sprites);
            list->Clear();
            list->Update(1.0f);
        }
        w.m_explosionManager->Clear();
        w.m_explosionManager->Update(1.0f);
        w.m_rewardList->Clear();
        w.m_rewardList->Update(1.0f);
        w.m_addMoneyList->Clear();
        w.m_addMoneyList->Update(1.0f);
    }
    // A walker of kind 0 standing at (x, y).
    CCEnemy_0* EnemyAt(float x, float y, int kind = 0) {
        // Spawns one enemy of the given kind, takes the last entry of m_active as the new one, and
        // moves it to (x, y). This relies on Spawn appending at the back.
        CCEnemy_0_List& list = *World().m_enemyList;
        list.Spawn(kind, 1);
        CCEnemy_0* enemy = list.m_active.back();
        enemy->m_x = x;
        enemy->m_y = y;
        return enemy;
    }
    template <class List>
    List& Bullets(int kind) {
        // Unchecked static_cast: the caller must name the list type that belongs to that slot, as
        // Bullets<CCBullet_4_List>(4) does.
        return *static_cast<List*>(World().m_bulletLists[kind]);
    }

    CCRenderer* m_renderer = nullptr;
};

// ---------------------------------------------------------------- homing shots

TEST_F(DrawnPlay, HomingShotsDrawTheirPassesTintsAndScalesTurnedToTheirHeading) {
    // One expected draw of a shot: a uniform scale for both axes and the colour the quad must
    // carry.
    struct Pass {
        float scale;
        float r, g, b, a;
    };
    // A bullet kind, the image every pass draws, and the passes in the order they are drawn.
    struct Case {
        int kind;
        const char* image;
        std::vector<Pass> passes;
    };
    // Kinds 3, 6, 7 and 9 draw in the image's own colour (white as loaded).
    const Case cases[] = {
        {0, "bullet0_1", {{0.8f, 1, 0, 0, 0.5f}, {0.4f, 1, 0.6f, 0.6f, 1}}},
        {1, "bullet1_1", {{1.5f, 1, 1, 1, 0.5f}, {1.0f, 1, 1, 1, 1}}},
        {3, "bullet3_1_missile", {{0.8f, 1, 1, 1, 1}}},
        {6, "bullet6_1", {{1.0f, 1, 1, 1, 1}}},
        {7, "bullet7_1", {{1.0f, 1, 1, 1, 1}}},
        {9, "bullet3_1_missile", {{0.8f, 1, 1, 1, 1}}},
    };
    // A target straight to the right: heading 0, drawn at -90 degrees. One
    // straight up: heading 90, drawn unturned.
    struct Aim {
        // Where the target stands and the turn, in radians, the shot's image must be drawn at.
        float tx, ty, angle;
    };
    const Aim aims[] = {{200, 0, -90 * kDegree}, {0, 200, 0}};
    // One target serves every case; it is moved before each shot is fired.
    CCEnemy_0* target = EnemyAt(0, 0);
    for (const Case& c : cases) {
        for (const Aim& aim : aims) {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + " angle " + std::to_string(aim.angle));
            target->m_x = aim.tx;
            target->m_y = aim.ty;
            // Held through the base class so Draw, Clear and Update work the same for every kind.
            auto* list = static_cast<CCBulletList*>(World().m_bulletLists[c.kind]);
            // Fire belongs to each concrete list, so the kind picks the matching type. Each shot
            // leaves from (0, 0), which is why every pass is expected at that point.
            switch (c.kind) {
                case 0:
                    Bullets<CCBullet_0_List>(0).Fire(0, 0, 0, target);
                    break;
                case 1:
                    Bullets<CCBullet_1_List>(1).Fire(0, 0, 0, target);
                    break;
                case 3:
                    Bullets<CCBullet_3_List>(3).Fire(0, 0, 0, target);
                    break;
                case 6:
                    Bullets<CCBullet_6_List>(6).Fire(0, 0, 0, target);
                    break;
                case 7:
                    Bullets<CCBullet_7_List>(7).Fire(0, 0, 0, target);
                    break;
                case 9:
                    Bullets<CCBullet_9_List>(9).Fire(0, 0, 0, target);
                    break;
            }
            // Captures the quads drawn from here on, in draw order, so only this shot's passes are
            // counted.
            qvtest::RecordedDraws draws;
            list->Draw();
            // ASSERT rather than EXPECT: a wrong count would make the per-pass indexing below read
            // past the recorded draws.
            ASSERT_EQ(draws.size(), c.passes.size());
            for (size_t i = 0; i < c.passes.size(); ++i) {
                const Pass& p = c.passes[i];
                // IsDraw compares image, x, y, turn and the two scales in that order.
                EXPECT_TRUE(
                    qvtest::IsDraw(draws[i], {Named(c.image), 0, 0, aim.angle, p.scale, p.scale}))
                    << "pass " << i;
                EXPECT_TRUE(qvtest::HasColour(draws[i], p.r, p.g, p.b, p.a)) << "pass " << i;
                EXPECT_EQ(draws[i].blendMode, BLEND_NORMAL);
                EXPECT_TRUE(draws[i].linearFilter);
            }
            // Emptied before the next aim so that the next Draw sees a single shot.
            list->Clear();
            list->Update(1.0f);
        }
    }
    // The last pass's colour stays on the shared image after the draw.
    const CCColor& gun = Named("bullet0_1")->m_color;
    EXPECT_FLOAT_EQ(gun.g, 0.6f);
    EXPECT_FLOAT_EQ(gun.a, 1.0f);
}

TEST_F(DrawnPlay, TheShellListDrawsItsFrameImageAtFullScaleTurnedByTheDefaultDraw) {
    // The shell fires from (10, 20) at a target on the same height to its left. Heading 180 gives
    // a turn of 180 - 90 = 90 degrees, the value checked below.
    CCEnemy_0* target = EnemyAt(-200, 20);  // to the left: heading 180
    auto& list = Bullets<CCBullet_2_List>(2);
    list.Fire(0, 10, 20, target);
    CCModel2DBullet* shell = list.m_active.back();
    // Forces frame 2 so the draw must pick m_frames[2] of the kind-2 animation set.
    shell->m_frame = 2;
    qvtest::RecordedDraws draws;
    list.Draw();
    ASSERT_EQ(draws.size(), 1u);
    // The expected image is read from the world's animation set rather than by name, at scale 1 on
    // both axes.
    CCImage* frame = World().m_bulletAnimSets[2]->m_frames[2]->m_image;
    EXPECT_TRUE(qvtest::IsDraw(draws[0], {frame, 10, 20, 90 * kDegree, 1, 1}));
}

// ------------------------------------------------------------------ effects

TEST_F(DrawnPlay, HitFlashesDrawAdditivelyInTheirKindsColourAtTheirTurn) {
    // A hit-flash kind and the colour its single quad must carry.
    struct Flash {
        int kind;
        float r, g, b, a;
    };
    const Flash flashes[] = {
        {500, 1, 1, 1, 0.5f},          {501, 1, 1, 1, 0.8f},          {503, 0.5f, 1, 0.5f, 0.8f},
        {504, 1, 0.5f, 1, 0.8f},       {505, 1, 0.3f, 0.8f, 0.8f},    {506, 0.9f, 0.6f, 0.3f, 0.8f},
        {507, 0.4f, 0.6f, 0.8f, 0.8f}, {509, 0.8f, 0.4f, 0.6f, 0.8f}, {510, 0.6f, 0.8f, 0.4f, 0.8f},
    };
    CCExplosionManager& manager = *World().m_explosionManager;
    for (const Flash& f : flashes) {
        SCOPED_TRACE("kind " + std::to_string(f.kind));
        // Adds one particle at (30, -40). The kind chooses only the colour; image, place and scale
        // are the same for every row.
        manager.Add(30, -40, f.kind, 3);
        CCProExplosion_1* p = manager.m_list->m_active.back();
        // A rotation of 100 is drawn at 100 - 90 = 10 degrees, matching the expected turn.
        p->m_rotation = 100.0f;
        qvtest::RecordedDraws draws;
        manager.Draw();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_TRUE(
            qvtest::IsDraw(draws[0], {Named("explosion_4"), 30, -40, 10 * kDegree, 0.8f, 0.8f}));
        EXPECT_TRUE(qvtest::HasColour(draws[0], f.r, f.g, f.b, f.a));
        EXPECT_EQ(draws[0].blendMode, BLEND_ADDITIVE);
        // Emptied between kinds so each Draw records exactly one quad.
        manager.Clear();
        manager.Update(1.0f);
    }
    // The draw leaves normal blending behind.
    qvtest::RecordedDraws after;
    // Drawn straight through the renderer after all the flashes. A normal-blended record shows
    // that manager.Draw put the blend mode back.
    m_renderer->DrawImage(Named("box"), 0, 0, 0, 1, 1);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].blendMode, BLEND_NORMAL);
}

TEST_F(DrawnPlay, KillSparksAndSmokePuffsDrawTheirImagesAtTheirScales) {
    CCExplosionManager& manager = *World().m_explosionManager;
    // The burst adds 41 particles and the puff 4, giving 45. The burst comes first both in
    // m_active and in the draw order, which the index ranges below rely on.
    manager.AddKillBurst(5, 6);
    manager.AddSmokePuff(50, 60);
    const auto& particles = manager.m_list->m_active;
    ASSERT_EQ(particles.size(), 45u);
    qvtest::RecordedDraws draws;
    manager.Draw();
    ASSERT_EQ(draws.size(), 45u);
    // Sparks all sit at the burst point (5, 6) at scale 0.9 with full alpha. Each one's image and
    // turn come from its own m_imageIndex and m_rotation, so the expectation is built per
    // particle.
    for (size_t i = 0; i < 41; ++i) {
        const CCProExplosion_1& p = *particles[i];
        // No spark may use "explosion_2", whatever index it drew.
        EXPECT_NE(draws[i].image, Named("explosion_2")) << "image 1 is never a spark";
        EXPECT_TRUE(qvtest::IsDraw(draws[i], {p.m_images[p.m_imageIndex], 5, 6,
                                              (p.m_rotation - 90) * kDegree, 0.9f, 0.9f}));
        EXPECT_FLOAT_EQ(draws[i].color.a, 1.0f);
        EXPECT_EQ(draws[i].blendMode, BLEND_ADDITIVE);
    }
    // Puffs show images 2, 6, 9 and 2: "explosion_3", "explosion_7",
    // "explosion_10", "explosion_3".
    const char* puffs[] = {"explosion_3", "explosion_7", "explosion_10", "explosion_3"};
    // The four puffs follow the sparks in the draw order.
    for (int i = 0; i < 4; ++i) {
        const CCDrawnQuad& q = draws[41 + i];
        EXPECT_EQ(q.image, Named(puffs[i])) << "puff " << i;
        EXPECT_TRUE(qvtest::HasColour(q, 1, 1, 1, 0.6f)) << "puff " << i;
        const CCProExplosion_1& p = *particles[41 + i];
        // Puffs are placed per particle, so their position comes from the particle itself, drawn
        // at scale 0.6.
        EXPECT_TRUE(qvtest::IsDraw(
            q, {q.image, p.m_posX, p.m_posY, (p.m_rotation - 90) * kDegree, 0.6f, 0.6f}));
        // Each puff lies within 4 of x = 50. Its offset in y mirrors its offset in x, so every
        // puff sits on x + y = 110; for example x 52 gives y 58.
        EXPECT_LE(std::fabs(p.m_posX - 50), 4.0f);
        EXPECT_FLOAT_EQ(p.m_posX - 50, 60 - p.m_posY);
    }
}

TEST_F(DrawnPlay, CoinsAndMoneyMarkersDrawTheirPicturesUnturnedInTheScreensBlending) {
    CCRewardList& coins = *World().m_rewardList;
    // Add takes a kind, then x and y. Kind 0 shows "bi2" and kind 1 shows "bi5", both unturned at
    // scale 0.8.
    coins.Add(0, 10, 20);
    coins.Add(1, -30, 40);
    qvtest::RecordedDraws draws;
    coins.Draw();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_TRUE(qvtest::IsDraw(draws[0], qvtest::At(Named("bi2"), 10, 20, 0.8f)));
    EXPECT_TRUE(qvtest::IsDraw(draws[1], qvtest::At(Named("bi5"), -30, 40, 0.8f)));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(qvtest::HasColour(draws[i], 255, 255, 255, 1));
        EXPECT_EQ(draws[i].blendMode, BLEND_NORMAL);
    }

    // A money amount and the picture that must be drawn for it.
    struct Marker {
        int amount;
        const char* image;
    };
    const Marker markers[] = {{3, "pic_add_3"},   {5, "pic_add_5"},   {10, "pic_add_10"},
                              {20, "pic_add_20"}, {50, "pic_add_50"}, {80, "pic_add_80"}};
    CCAddMoneyList& list = *World().m_addMoneyList;
    // Each marker is placed at (amount, -amount), so its position also tells which one it is; 20
    // sits at (20, -20).
    for (const Marker& m : markers) list.Add(m.amount, m.amount, -m.amount);
    // Drops the coin records but keeps the same recorder for the markers.
    draws.Clear();
    list.Draw();
    ASSERT_EQ(draws.size(), 6u);
    // Markers are drawn in the order they were added, unturned at scale 1, each amount showing its
    // own "pic_add_" picture.
    for (size_t i = 0; i < 6; ++i) {
        const Marker& m = markers[i];
        EXPECT_TRUE(qvtest::IsDraw(draws[i], qvtest::At(Named(m.image), m.amount, -m.amount)))
            << m.amount;
        EXPECT_TRUE(qvtest::HasColour(draws[i], 1, 1, 1, 1)) << m.amount;
        EXPECT_EQ(draws[i].blendMode, BLEND_NORMAL);
    }
}

// ------------------------------------------------------------------ enemies

TEST_F(DrawnPlay, EnemiesDrawBodiesThenTheMarkerThenBarsAndIconsAtTheirClassesScales) {
    CCEnemy_0_List& list = *World().m_enemyList;
    // Kind 3 shows "enemy_3_1" for frame 1 at scale 0.4.
    CCEnemy_0* walker = EnemyAt(50, 60, 3);
    walker->m_heading = 120;  // drawn at 30 degrees
    walker->m_frame = 1;
    // A quarter of the hit points gives a bar fill scaled to 0.25 across and 1 down.
    walker->m_hp = walker->m_maxHp / 4;
    walker->m_hitBarVisible = 1;
    // Slow level 2 with icon frame 2 draws "speeddown2" on the walker itself at scale 0.9.
    walker->m_slowLevel = 2;
    walker->m_slowIconFrame = 2;
    // Kind 105 shows "enemy_5_2" for frame 2 at scale 0.6. Heading 0 turns it to -90 degrees, and
    // half its hit points give a fill of 0.5.
    CCEnemy_0* boss = EnemyAt(-100, -50, 105);
    boss->m_heading = 0;
    boss->m_frame = 2;
    boss->m_hp = boss->m_maxHp / 2;
    boss->m_hitBarVisible = 1;
    // The stone is placed at (200, 100). Its body is turned by m_spin directly (0.5) rather than
    // by a heading, and its bar uses the "_e" images.
    list.SpawnStone(257, 200, 100, 1250);
    CCEnemy_0* stone = list.m_active.back();
    stone->m_spin = 0.5f;
    stone->m_frame = 0;
    stone->m_hitBarVisible = 1;
    // Heading 90 draws unturned, and it gets no bar even though m_hitBarVisible is set.
    CCEnemy_0* healthy = EnemyAt(0, -200, 0);  // full hit points: no bar
    healthy->m_heading = 90;
    healthy->m_frame = 0;
    healthy->m_hitBarVisible = 1;
    // The selected enemy gets "clickenemybian" at its position. It is drawn after all four bodies
    // and before any bar.
    list.m_selected = boss;

    qvtest::RecordedDraws draws;
    list.Draw();
    // Bodies come in spawn order, then the selection marker, then each damaged enemy's bar frame,
    // its fill and its slow icon if it has one. The walker's bar sits at (50 - 15, 60 + 25) = (35,
    // 85); the boss's at (-100 - 15, -50 + 35) = (-115, -15).
    const std::vector<qvtest::ImageDraw> expected = {
        {Named("enemy_3_1"), 50, 60, 30 * kDegree, 0.4f, 0.4f},
        {Named("enemy_5_2"), -100, -50, -90 * kDegree, 0.6f, 0.6f},
        {Named("stone_h_1"), 200, 100, 0.5f, 0.5f, 0.5f},
        {Named("enemy_0_0"), 0, -200, 0, 0.4f, 0.4f},
        qvtest::At(Named("clickenemybian"), -100, -50),
        qvtest::At(Named("bloodbar_1"), 35, 85),
        {Named("bloodbar_2"), 35, 85, 0, 0.25f, 1},
        {Named("speeddown2"), 50, 60, 0, 0.9f, 0.9f},
        qvtest::At(Named("bloodbar_1"), -115, -15),
        {Named("bloodbar_2"), -115, -15, 0, 0.5f, 1},
        qvtest::At(Named("bloodbar_1_e"), 185, 125),
        {Named("bloodbar_2_e"), 185, 125, 0, 0.25f, 1},
    };
    ASSERT_EQ(draws.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(qvtest::IsDraw(draws[i], expected[i])) << "draw " << i;
        EXPECT_EQ(draws[i].blendMode, BLEND_NORMAL);
        EXPECT_TRUE(draws[i].linearFilter);
    }
    // All four bodies, stone included, are white at alpha 0.8.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(qvtest::HasColour(draws[i], 1, 1, 1, 0.8f)) << "body " << i;
    }
    // The bars hang from their top-left corner, 15 left of the enemy and 25
    // (bosses 35) above it.
    EXPECT_NEAR(draws[5].corners[0], 35, 0.01f);
    EXPECT_NEAR(draws[5].corners[1], 85, 0.01f);
    EXPECT_NEAR(draws[9].corners[0], -115, 0.01f);
    EXPECT_NEAR(draws[9].corners[1], -15, 0.01f);
}

// ------------------------------------------------------------ bolt meshes

// A drawn strip quad in the mesh's own frame, for a mesh drawn from (0, 0)
// straight down (the bolts) or straight right (the beams).
struct Local {
    // x runs across the mesh and y along it; y grows more negative toward the target.
    float x[4];
    float y[4];
};
// Corner indices: corner c is stored at corners[2c] and corners[2c + 1].
enum { TL = 0, TR = 1, BL = 2, BR = 3 };

// Bolts already run down -y and are taken as drawn. Beams run along +x and are turned so that x' =
// wy and y' = -wx; for example, a world corner at (300, 5) reads (5, -300).
Local ToLocal(const CCDrawnQuad& q, bool alongX) {
    Local l{};
    for (int c = 0; c < 4; ++c) {
        const float wx = q.corners[2 * c];
        const float wy = q.corners[2 * c + 1];
        l.x[c] = alongX ? wy : wx;
        l.y[c] = alongX ? -wx : wy;
    }
    return l;
}

// Turns count draws starting at first into local quads, checking that each one uses the given
// image and additive blending. The loop stops at the end of the record so a short strip is
// reported by the size check instead of read past the end.
std::vector<Local> Strip(const qvtest::RecordedDraws& draws, size_t first, size_t count,
                         const CCImage* image, bool alongX) {
    std::vector<Local> strip;
    for (size_t i = first; i < first + count && i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].image, image) << "quad " << i;
        EXPECT_EQ(draws[i].blendMode, BLEND_ADDITIVE) << "quad " << i;
        strip.push_back(ToLocal(draws[i], alongX));
    }
    EXPECT_EQ(strip.size(), count);
    return strip;
}

// Tolerance for comparing corners that should coincide.
constexpr float kNear = 0.01f;

// Every quad's top edge is the previous quad's bottom edge.
void ExpectJoined(const std::vector<Local>& s, const char* what) {
    for (size_t i = 1; i < s.size(); ++i) {
        ASSERT_NEAR(s[i].x[TL], s[i - 1].x[BL], kNear) << what << " quad " << i;
        ASSERT_NEAR(s[i].y[TL], s[i - 1].y[BL], kNear) << what << " quad " << i;
        ASSERT_NEAR(s[i].x[TR], s[i - 1].x[BR], kNear) << what << " quad " << i;
        ASSERT_NEAR(s[i].y[TR], s[i - 1].y[BR], kNear) << what << " quad " << i;
    }
}

// `wide` is `narrow` with its left corners moved by -w and its right ones by
// +w; the first quad's top and the last quad's bottom by the given widths.
void ExpectWidened(const std::vector<Local>& wide, const std::vector<Local>& narrow, float w,
                   float firstTop, float lastBottom, const char* what) {
    ASSERT_EQ(wide.size(), narrow.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        const float top = i == 0 ? firstTop : w;
        const float bottom = i + 1 == wide.size() ? lastBottom : w;
        const float by[4] = {-top, top, -bottom, bottom};
        for (int c = 0; c < 4; ++c) {
            ASSERT_NEAR(wide[i].x[c], narrow[i].x[c] + by[c], kNear) << what << " quad " << i;
            ASSERT_NEAR(wide[i].y[c], narrow[i].y[c], kNear) << what << " quad " << i;
        }
    }
}

// Checks one corner of a local quad against (x, y) within kNear.
void ExpectCorner(const Local& q, int corner, float x, float y, const char* what) {
    EXPECT_NEAR(q.x[corner], x, kNear) << what;
    EXPECT_NEAR(q.y[corner], y, kNear) << what;
}

// The sideways step of a quad, a whole number of pixels.
float Step(const Local& q) {
    const float o = q.x[BL] - q.x[TL];
    EXPECT_NEAR(o, std::round(o), kNear);
    EXPECT_NEAR(q.x[BR] - q.x[TR], o, kNear);
    return std::round(o);
}

// Same setup as DrawnPlay; the name groups the mesh tests.
class DrawnMeshes : public DrawnPlay {};

TEST_F(DrawnMeshes, TheKind4BoltWandersWithinItsBoundsAndRunsStraightNearTheTarget) {
    // The target is 100 straight below the shot's start, so the bolt runs down -y for a length of
    // 100.
    CCEnemy_0* target = EnemyAt(0, -100);
    CCTower_4 tower(&World());
    auto& list = Bullets<CCBullet_4_List>(4);
    list.Fire(2, 0, 0, target, &tower, 1);
    // Draws 30 times and checks the rules on each mesh drawn.
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        qvtest::RecordedDraws draws;
        list.Draw();
        // L = 100: 49 quads per strip, outer first, then the core, then the
        // spark.
        ASSERT_EQ(draws.size(), 49u * 2 + 1);
        const auto outer = Strip(draws, 0, 49, Named("white_4_3"), false);
        const auto core = Strip(draws, 49, 49, Named("white_4_1"), false);
        ExpectJoined(core, "core");
        ExpectJoined(outer, "outer");
        // Both strips use nearest filtering.
        for (size_t i = 0; i < 98; ++i) EXPECT_FALSE(draws[i].linearFilter);
        // Outer blue at half alpha, core white at 0.4.
        EXPECT_TRUE(qvtest::HasColour(draws[0], 0, 0, 1, 0.5f));
        EXPECT_TRUE(qvtest::HasColour(draws[49], 1, 1, 1, 0.4f));

        ExpectCorner(core[0], TL, -2, 0, "core start");
        ExpectCorner(core[0], TR, 2, 0, "core start");
        // The first step starts from the 4-pixel tip: 0 to 2 to either side.
        const float first = std::round(core[0].x[BL] + 5);
        EXPECT_LE(std::fabs(first), 2.0f);
        EXPECT_NEAR(core[0].x[BR], first + 5, kNear);
        EXPECT_NEAR(core[0].y[BL], -2, kNear);
        for (size_t i = 1; i + 1 < core.size(); ++i) {
            const Local& q = core[i];
            // Each quad is 2 long, so quad i begins 2i below the start.
            const float t = 2.0f * i;  // laid before this quad
            EXPECT_NEAR(q.y[BL], q.y[TL] - 2, kNear);
            EXPECT_NEAR(q.x[TR] - q.x[TL], 10, kNear);
            const float o = Step(q);
            // c is the quad's top centre; its width is 10.
            const float c = q.x[TL] + 5;
            EXPECT_LE(std::fabs(o), 2.0f) << "quad " << i;
            if (c > 6 + kNear) {
                EXPECT_LE(o, 0.0f) << "beyond +6 the walk turns back, quad " << i;
            }
            if (c < -6 - kNear) {
                EXPECT_GE(o, 0.0f) << "beyond -6 the walk turns back, quad " << i;
            }
            // Straight from t + 16 >= 100: for quad 42, t is 84 and 84 + 16 = 100, so that quad
            // and every later one must have a zero step.
            if (!(100 > t + 16)) {
                EXPECT_EQ(o, 0.0f) << "straight near the target, quad " << i;
            }
            // c + o is the bottom centre after the step.
            EXPECT_LE(std::fabs(c + o), 8.0f + kNear) << "never more than 8 from the axis";
        }
        // The last quad ends exactly on the target at full width 10.
        ExpectCorner(core.back(), BL, -5, -100, "core end");
        ExpectCorner(core.back(), BR, 5, -100, "core end");
        // Middle: widened by 10 (the far end by 5); outer: again.
        ExpectWidened(outer, core, 20, 20, 10, "outer");

        // The spark sits at the firing point at scale 0.5 with lighting on.
        const CCDrawnQuad& spark = draws[98];
        EXPECT_TRUE(qvtest::IsDraw(spark, qvtest::At(Named("explosion_7"), 0, 0, 0.5f)));
        EXPECT_TRUE(spark.lighting);
        EXPECT_EQ(spark.blendMode, BLEND_ADDITIVE);
    }
}

TEST_F(DrawnMeshes, Kind10DrawsAJaggedBoltOfAlternatingBendsNearestThenAFineBoltLinear) {
    CCEnemy_0* target = EnemyAt(0, -100);
    CCTower_10 tower(&World());
    auto& list = Bullets<CCBullet_10_List>(10);
    // The target is again 100 straight below the start.
    list.Fire(1, 0, 0, target, &tower, 1);
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        qvtest::RecordedDraws draws;
        list.Draw();
        // Jagged: 5 outer and 5 core quads; fine (L = 100): 19 and 19; spark.
        ASSERT_EQ(draws.size(), 10u + 38 + 1);
        const auto jOuter = Strip(draws, 0, 5, Named("white_10_a_3"), false);
        const auto jCore = Strip(draws, 5, 5, Named("white_10_a_1"), false);
        const auto fOuter = Strip(draws, 10, 19, Named("white_10_a_3"), false);
        const auto fCore = Strip(draws, 29, 19, Named("white_10_a_1"), false);
        for (size_t i = 0; i < 10; ++i) EXPECT_FALSE(draws[i].linearFilter) << "jagged " << i;
        for (size_t i = 10; i < 48; ++i) EXPECT_TRUE(draws[i].linearFilter) << "fine " << i;

        // Jagged: a straight first quad 10 long, three bends to alternate
        // sides, each longer than the one before, and square ends.
        ExpectJoined(jCore, "jagged core");
        // The jagged core is 6 wide, and its first quad runs straight from 0 down to -10.
        ExpectCorner(jCore[0], TL, -3, 0, "jagged start");
        ExpectCorner(jCore[0], BR, 3, -10, "jagged start");
        // previous starts at 0, so the first bend only needs a positive length.
        float previous = 0;
        for (int k = 1; k <= 3; ++k) {
            const float o = Step(jCore[k]);
            EXPECT_LE(std::fabs(o), 9.0f);
            if (k == 2) {
                EXPECT_GE(o, 0.0f) << "the second bend steps right";
            } else {
                EXPECT_LE(o, 0.0f) << "bends 1 and 3 step left";
            }
            // Top y minus bottom y is positive because the bolt runs toward -y.
            const float length = jCore[k].y[TL] - jCore[k].y[BL];
            EXPECT_GT(length, previous) << "bend " << k;
            previous = length;
        }
        ExpectCorner(jCore[4], BL, -3, -100, "jagged end");
        ExpectCorner(jCore[4], BR, 3, -100, "jagged end");
        // The jagged outer strip is 20 wider on each side, including both ends.
        ExpectWidened(jOuter, jCore, 20, 20, 20, "jagged outer");

        // Fine: pushed back across the axis at every step, narrowing to 4
        // pixels at both ends.
        ExpectJoined(fCore, "fine core");
        ExpectCorner(fCore[0], TL, -2, 0, "fine start");
        // The first quad narrows from 4 wide at the top to 6 at the bottom; its bottom centre,
        // x[BL] + 3, may land up to 4 from the axis.
        EXPECT_LE(std::fabs(fCore[0].x[BL] + 3), 4.0f + kNear);
        EXPECT_NEAR(fCore[0].x[BR] - fCore[0].x[BL], 6, kNear);
        for (size_t i = 1; i + 1 < fCore.size(); ++i) {
            // c is the top centre of a 6-wide quad, which decides the direction of the step.
            const float c = fCore[i].x[TL] + 3;
            const float o = Step(fCore[i]);
            EXPECT_LE(std::fabs(o), 9.0f);
            if (c <= kNear) {
                EXPECT_GE(o, 0.0f) << "left of the axis steps right, quad " << i;
            } else {
                EXPECT_LE(o, 0.0f) << "right of the axis steps left, quad " << i;
            }
            // Each middle quad of the fine bolt is 5 long.
            EXPECT_NEAR(fCore[i].y[BL], fCore[i].y[TL] - 5, kNear);
        }
        ExpectCorner(fCore.back(), BL, -2, -100, "fine end");
        ExpectCorner(fCore.back(), BR, 2, -100, "fine end");
        // The fine outer strip is 8 wider on each side, but its two ends are not widened.
        ExpectWidened(fOuter, fCore, 8, 0, 0, "fine outer");

        EXPECT_TRUE(qvtest::IsDraw(draws[48], qvtest::At(Named("explosion_7"), 0, 0, 0.5f)));
        EXPECT_TRUE(draws[48].lighting);
    }
}

TEST_F(DrawnMeshes, TheKind5BeamKeepsItsLeftEdgeNearFifteenAcrossItsWholeLength) {
    // The target is to the right, so alongX turns the beam's path into local -y.
    CCEnemy_0* target = EnemyAt(300, 0);
    CCTower_5 tower(&World());
    auto& list = Bullets<CCBullet_5_List>(5);
    list.Fire(0, 0, 0, target, &tower);
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        qvtest::RecordedDraws draws;
        list.Draw();
        // Three strips of 212 quads each plus one spark.
        ASSERT_EQ(draws.size(), 3u * 212 + 1);
        const auto outer = Strip(draws, 0, 212, Named("white_5_3"), true);
        const auto middle = Strip(draws, 212, 212, Named("white_5_2"), true);
        const auto core = Strip(draws, 424, 212, Named("white_5_1"), true);
        // ASSERT in this loop stops the test at the first linearly filtered quad.
        for (size_t i = 0; i < 636; ++i) ASSERT_FALSE(draws[i].linearFilter);
        // Alpha is 0.25 for all three strips: outer blue, middle red, core white.
        EXPECT_TRUE(qvtest::HasColour(draws[0], 0, 0, 1, 0.25f));
        EXPECT_TRUE(qvtest::HasColour(draws[212], 1, 0, 0, 0.25f));
        EXPECT_TRUE(qvtest::HasColour(draws[424], 1, 1, 1, 0.25f));
        ExpectJoined(core, "core");
        // The first quad flares from 10 wide at the top to 20 at the bottom over 5 pixels.
        ExpectCorner(core[0], TL, -5, 0, "start");
        ExpectCorner(core[0], TR, 5, 0, "start");
        ExpectCorner(core[0], BL, -10, -5, "start");
        ExpectCorner(core[0], BR, 10, -5, "start");
        for (size_t i = 1; i + 1 < core.size(); ++i) {
            const float o = Step(core[i]);
            ASSERT_LE(std::fabs(o), 2.0f) << "quad " << i;
            // The left edge at or beyond -15 steps right, anything else steps left, so the left
            // edge stays near -15 with steps of at most 2.
            if (core[i].x[TL] + 15 <= kNear) {
                ASSERT_GE(o, 0.0f) << "left of -15 steps right, quad " << i;
            } else {
                ASSERT_LE(o, 0.0f) << "right of -15 steps left, quad " << i;
            }
            ASSERT_NEAR(core[i].y[BL], core[i].y[TL] - 5, kNear);
        }
        // The far end lies at local -1064, past the target at 300.
        ExpectCorner(core.back(), BL, -5, -1064, "far end");
        ExpectCorner(core.back(), BR, 5, -1064, "far end");
        // Middle is 15 wider than core on each side, and outer is 15 wider than middle, 30 over
        // core in all.
        ExpectWidened(middle, core, 15, 15, 15, "middle");
        ExpectWidened(outer, middle, 15, 15, 15, "outer");
        // The spark sits at the start at scale 0.6.
        EXPECT_TRUE(qvtest::IsDraw(draws[636], qvtest::At(Named("explosion_7"), 0, 0, 0.6f)));
        EXPECT_TRUE(draws[636].lighting);
    }
}

TEST_F(DrawnMeshes, TheKind11BeamsSecondStrandMirrorsTheFirstStepByStep) {
    CCEnemy_0* target = EnemyAt(300, 0);
    CCTower_11 tower(&World());
    auto& list = Bullets<CCBullet_11_List>(11);
    list.Fire(0, 0, 0, target, &tower);
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        qvtest::RecordedDraws draws;
        list.Draw();
        // Six strips of 106 quads: each of outer, middle and core has one strip per strand.
        ASSERT_EQ(draws.size(), 6u * 106 + 1);
        const auto outer1 = Strip(draws, 0, 106, Named("white_11_c_1"), true);
        const auto outer2 = Strip(draws, 106, 106, Named("white_11_c_2"), true);
        const auto middle1 = Strip(draws, 212, 106, Named("white_11_b_1"), true);
        const auto middle2 = Strip(draws, 318, 106, Named("white_11_b_2"), true);
        const auto core1 = Strip(draws, 424, 106, Named("white_11_a_1"), true);
        const auto core2 = Strip(draws, 530, 106, Named("white_11_a_2"), true);
        // Each layer's colour is checked on its first strand's first quad, all at alpha 0.1.
        EXPECT_TRUE(qvtest::HasColour(draws[0], 0.5f, 0, 1, 0.1f));
        EXPECT_TRUE(qvtest::HasColour(draws[212], 1, 0.5f, 0, 0.1f));
        EXPECT_TRUE(qvtest::HasColour(draws[424], 1, 1, 1, 0.1f));
        ExpectJoined(core1, "first core");
        ExpectJoined(core2, "second core");
        for (const auto* core : {&core1, &core2}) {
            // Each strand starts 10 wide and its first quad is 15 long.
            ExpectCorner((*core)[0], TL, -5, 0, "start");
            ExpectCorner((*core)[0], BR, 5, -15, "start");
            ExpectCorner(core->back(), BL, -5, -1596, "far end");
            ExpectCorner(core->back(), BR, 5, -1596, "far end");
        }
        for (size_t i = 1; i + 1 < core1.size(); ++i) {
            const float o = Step(core1[i]);
            ASSERT_LE(std::fabs(o), 7.0f) << "quad " << i;
            // Left edge at or beyond -12 steps right, otherwise left, with steps of at most 7.
            if (core1[i].x[TL] + 12 <= kNear) {
                ASSERT_GE(o, 0.0f) << "left of -12 steps right, quad " << i;
            } else {
                ASSERT_LE(o, 0.0f) << "right of -12 steps left, quad " << i;
            }
            // The second strand's bottom edge is the first's top edge moved
            // the other way.
            ASSERT_NEAR(core2[i].x[BL], core1[i].x[TL] - o, kNear) << "quad " << i;
            ASSERT_NEAR(core2[i].x[BR], core1[i].x[TR] - o, kNear) << "quad " << i;
            ASSERT_NEAR(core2[i].y[BL], core1[i].y[TL] - 15, kNear) << "quad " << i;
        }
        ExpectWidened(middle1, core1, 15, 15, 15, "first middle");
        ExpectWidened(middle2, core2, 15, 15, 15, "second middle");
        // The outer strips are 25 wider than the middle ones on each side, 40 over the core.
        ExpectWidened(outer1, middle1, 25, 25, 25, "first outer");
        ExpectWidened(outer2, middle2, 25, 25, 25, "second outer");
        // The spark sits at the start at scale 0.8.
        EXPECT_TRUE(qvtest::IsDraw(draws[636], qvtest::At(Named("explosion_7"), 0, 0, 0.8f)));
        EXPECT_TRUE(draws[636].lighting);
    }
}

}  // namespace
