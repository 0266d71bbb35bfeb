// The playing screen's still layer (the background and the empty pads drawn
// back from a copy) leaves every pixel as the screen draws it without the
// layer, through every change the layer's pixels depend on: a build, an
// upgrade, a sale, an open pad menu, a coin, a gate or a turned arrow on a
// pad, pads opaque to their edges, a level reset, another mission's
// background, and the renderer state that the screen drawn before it leaves;
// written back by a blit or drawn as a quad, copied whole or mended where
// only some pads came or went (the pad and a pixel around it).
#include <GL/gl.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/cc_world_lists.h"
#include "app_fixture.h"
#include "effects/cc_reward_list.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "paths/cc_path_table.h"
#include "towers/cc_pad_list.h"
#include "towers/cc_towers.h"
#include "world/cc_picture.h"

namespace apptest {
namespace {

// How the frame's layer came about: drawn from the copy as it was, the copy
// mended where pads came or went, or drawn and copied whole.
enum class Layer { kReused, kMended, kCopied };

class StillLayerTest : public AppTest {
protected:
    std::vector<unsigned char> DrawFrame(bool layer) {
        m_app->m_stillLayer.SetEnabled(layer);
        m_app->Draw();
        std::vector<unsigned char> rgba(static_cast<std::size_t>(qvtest::kScreenWidth) *
                                        qvtest::kScreenHeight * 4);
        glReadPixels(0, 0, qvtest::kScreenWidth, qvtest::kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        m_app->m_stillLayer.SetEnabled(true);
        return rgba;
    }
    // The frame with the layer equals the frame without it, and the layer
    // came about as `layer` says.
    // `before` runs before each of the two draws (a ring grows as it is drawn).
    void ExpectSameFrame(
        const char* what, Layer layer, const std::function<void()>& before = [] {}) {
        before();
        const std::vector<unsigned char> plain = DrawFrame(false);
        const CCStillLayer& still = m_app->m_stillLayer;
        const int copies = still.Copies(), mends = still.Mends(), reuses = still.Reuses();
        before();
        const std::vector<unsigned char> layered = DrawFrame(true);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) differing += plain[i] != layered[i];
        EXPECT_EQ(differing, 0u) << what << ": bytes that differ";
        EXPECT_EQ(still.Copies() - copies, layer == Layer::kReused ? 0 : 1) << what;
        EXPECT_EQ(still.Mends() - mends, layer == Layer::kMended ? 1 : 0) << what;
        EXPECT_EQ(still.Reuses() - reuses, layer == Layer::kReused ? 1 : 0) << what;
    }
    CCPadList& Pads() { return *World().m_towerPads[World().m_mission]; }
    // The current map's first (0) or second (1) pad list.
    CCPadList& PadList(int list) {
        return list == 0 ? CurrentPads(World()) : CurrentPads2(World());
    }
    // A gun of the list's own family, built on the pad at `index` of the
    // list and sold again: no ring under its base. Each of the two frames
    // is mended and equals the frame without the layer; the pad, empty or
    // built, is in the layer.
    void ExpectABuildAndASaleMended(int list, std::size_t index) {
        static const int kGunOfList[2] = {TOWER_GUN, TOWER_GUN_2};
        CCPadList& pads = PadList(list);
        CCPadRecord& pad = *pads.m_activePads[index];
        ASSERT_EQ(m_app->m_stillLayer.Held(list)[index], 1) << "the empty pad is in the layer";
        pads.RestoreTower(pad.m_padId, kGunOfList[list], 0);
        ASSERT_EQ(pad.m_state, PAD_BUILT);
        ExpectSameFrame("a tower built", Layer::kMended);
        EXPECT_EQ(m_app->m_stillLayer.Held(list)[index], 1) << "its base is in the layer";
        pad.Reset();
        pad.m_state = PAD_EMPTY;
        ExpectSameFrame("the tower sold", Layer::kMended);
    }
    // The level of `mission` as its get-ready screen leaves it, playing.
    void StartMission(int mission) {
        World().m_mission = mission;
        m_app->ResetLevel();
        m_app->m_screenState = SCREEN_PLAYING;
    }
};

TEST_F(StillLayerTest, EveryChangeOfTheLayerIsSeenAndNoPixelDiffers) {
    m_app->m_screenState = SCREEN_PLAYING;
    // Whatever an earlier test left copied, the first frame of a level
    // with another background copies the layer.
    StartMission(1);
    ExpectSameFrame("mission 1", Layer::kCopied);
    StartMission(0);
    ExpectSameFrame("mission 0 at its start", Layer::kCopied);
    ExpectSameFrame("the next frame", Layer::kReused);

    CCPadList& pads = Pads();
    ASSERT_GE(pads.m_activePads.size(), 2u);
    CCPadRecord& pad = *pads.m_activePads[1];
    pads.RestoreTower(pad.m_padId, 0, 0);
    ASSERT_EQ(pad.m_state, PAD_BUILT);
    ExpectSameFrame("a tower built", Layer::kMended);
    pad.UpgradeTower();
    ExpectSameFrame("the tower upgraded", Layer::kReused);
    pads.m_selectedPad = &pad;
    pads.m_menuState = MENU_TOWER;
    ExpectSameFrame("its menu open", Layer::kReused);
    pads.m_menuState = MENU_NONE;
    pads.m_selectedPad = nullptr;
    pad.Reset();
    pad.m_state = PAD_EMPTY;
    ExpectSameFrame("the tower sold", Layer::kMended);

    // A coin lies under the pads: the pad it touches leaves the layer.
    const CCPadRecord& other = *pads.m_activePads[0];
    World().m_rewardList->Add(0, other.m_x + 5.0f, other.m_y);
    ExpectSameFrame("a coin on a pad", Layer::kMended);
    ExpectSameFrame("the coin still there", Layer::kReused);

    // The reset takes the coin away: the pad is back in the layer.
    m_app->ResetLevel();
    m_app->m_screenState = SCREEN_PLAYING;
    ExpectSameFrame("a level reset", Layer::kCopied);
    ExpectSameFrame("the next frame after it", Layer::kReused);
}

// A build and a sale are mended wherever the pad lies in its list: the first,
// one in the middle and the last pad of either list (a mend that stopped a
// pad short of a list's end would show the last pad's turret without its
// base until the next whole copy).
TEST_F(StillLayerTest, ABuildAndASaleAreMendedOnTheFirstMiddleAndLastPadOfBothLists) {
    StartMission(2);  // the first map with pads in both lists
    enum Where { kFirst, kMiddle, kLast };
    const struct {
        const char* name;
        int list;
        Where where;
    } cases[] = {
        {"the first pad of the first list", 0, kFirst},
        {"a middle pad of the first list", 0, kMiddle},
        {"the last pad of the first list", 0, kLast},
        {"the first pad of the second list", 1, kFirst},
        {"a middle pad of the second list", 1, kMiddle},
        {"the last pad of the second list", 1, kLast},
    };
    DrawFrame(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t count = PadList(c.list).m_activePads.size();
        ASSERT_GE(count, 3u) << "the mission has too few pads for a first, middle and last";
        const std::size_t index = c.where == kFirst    ? 0
                                  : c.where == kMiddle ? count / 2
                                                       : count - 1;
        ExpectSameFrame("before", Layer::kReused);
        ExpectABuildAndASaleMended(c.list, index);
        if (HasFatalFailure()) return;
    }
}

TEST_F(StillLayerTest, APadThatSomethingDrawnBeforeItTouchesStaysInItsPlace) {
    StartMission(0);
    CCPadList& pads = Pads();
    ASSERT_GE(pads.m_activePads.size(), 4u);
    CCPadRecord& first = *pads.m_activePads[0];
    CCPadRecord& second = *pads.m_activePads[1];
    CCPadRecord& third = *pads.m_activePads[2];
    const float kept[3][2] = {
        {first.m_x, first.m_y}, {second.m_x, second.m_y}, {third.m_x, third.m_y}};
    // Three pads in a row, each 12 pixels right of the one before: each
    // image overlaps the next.
    second.m_x = first.m_x + 12.0f, second.m_y = first.m_y;
    third.m_x = first.m_x + 24.0f, third.m_y = first.m_y;
    ExpectSameFrame("overlapping empty pads, all in the layer", Layer::kCopied);

    // A coin on the left edge of the first (40 pixels wide), clear of the
    // second: the first stays in its place, and so do the pads drawn over
    // it, which the layer would draw below it.
    World().m_rewardList->Add(0, first.m_x - 30.0f, first.m_y);
    ExpectSameFrame("a coin on the first of the row", Layer::kMended);
    m_app->ResetLevel();
    m_app->m_screenState = SCREEN_PLAYING;

    // A tower on the first: its base lies under the second.
    pads.RestoreTower(first.m_padId, 0, 4);
    ExpectSameFrame("a tower before two overlapping pads", Layer::kCopied);
    first.Reset();
    first.m_state = PAD_EMPTY;

    // A running ring lies under its own base and the pads it reaches.
    pads.RestoreTower(first.m_padId, TOWER_FIRE, 0);
    auto* ring = dynamic_cast<CCTower_2*>(first.CurrentTower());
    ASSERT_NE(ring, nullptr);
    ExpectSameFrame("a ring tower at rest", Layer::kMended);
    ring->m_ringActive = 1;
    ExpectSameFrame("its ring running", Layer::kReused, [ring] {
        ring->m_ringRadius = 30.0f;
        ring->m_ringDirection = 1;
    });
    ring->m_ringActive = 0;
    first.Reset();
    first.m_state = PAD_EMPTY;

    // Another background under the same pads, then another colour of it.
    World().LoadBackground(1);
    ExpectSameFrame("another background", Layer::kCopied);
    ASSERT_NE(World().m_backgroundPicture, nullptr);
    CCImage* background = World().m_backgroundPicture->m_image;
    ASSERT_NE(background, nullptr);
    background->SetColor(1.0f, 0.5f, 1.0f, 1.0f);
    ExpectSameFrame("the background tinted", Layer::kCopied);
    background->SetColor(1.0f, 1.0f, 1.0f, 1.0f);

    // The entry gate, drawn before the pads, over the third (and the
    // background white again).
    const CCPathTable& paths = *World().m_pathTable;
    third.m_x = paths.m_startX[0], third.m_y = paths.m_startY[0];
    ExpectSameFrame("a pad on the entry gate", Layer::kCopied);

    // The start arrow, a quarter turn from upright, drawn before the pads
    // over the third: 0.8 of its 64-pixel picture lies along the path and
    // reaches 25.6 pixels right of its centre, over the third's left edge
    // (16 right of it). Upright it would reach 12.8 only, clear of the pad.
    third.m_x = paths.m_startArrowX[0] + 36.0f, third.m_y = paths.m_startArrowY[0];
    ExpectSameFrame("a pad under the turned start arrow", Layer::kReused);
    EXPECT_EQ(m_app->m_stillLayer.Held(0)[2], 0) << "the pad under the arrow is in its place";

    CCPadRecord* moved[3] = {&first, &second, &third};
    for (int i = 0; i < 3; ++i) {
        moved[i]->m_x = kept[i][0];
        moved[i]->m_y = kept[i][1];
    }
    m_app->ResetLevel();
}

// The main menu and the mission screen draw with nearest filtering; a running
// ring turns linear filtering on for the pads drawn after it in their own
// place, which the layer holds.
TEST_F(StillLayerTest, AFrameAfterTheMenusIsTheFrameWithoutTheLayer) {
    StartMission(0);
    CCPadList& pads = Pads();
    CCPadRecord& pad = *pads.m_activePads[0];
    pads.RestoreTower(pad.m_padId, TOWER_FIRE, 0);
    auto* ring = dynamic_cast<CCTower_2*>(pad.CurrentTower());
    ASSERT_NE(ring, nullptr);
    ring->m_ringActive = 1;
    DrawFrame(true);
    for (int screen : {SCREEN_MAIN_MENU, SCREEN_MISSION_SELECT}) {
        ExpectSameFrame(screen == SCREEN_MAIN_MENU ? "after the main menu" : "after the missions",
                        Layer::kReused, [&] {
                            m_app->m_screenState = screen;
                            m_app->Draw();
                            m_app->m_screenState = SCREEN_PLAYING;
                            ring->m_ringRadius = 30.0f;
                            ring->m_ringDirection = 1;
                        });
    }
    ring->m_ringActive = 0;
    m_app->ResetLevel();
}

TEST_F(StillLayerTest, APreparedLayerHoldsNoCopyAndTheNextFrameIsCopiedExactly) {
    StartMission(0);
    DrawFrame(true);
    ExpectSameFrame("a frame drawn from the copy", Layer::kReused);
    m_app->m_stillLayer.Prepare();
    ExpectSameFrame("the first frame after preparing", Layer::kCopied);
    ExpectSameFrame("the frame after it", Layer::kReused);
}

TEST_F(StillLayerTest, AFrameDrawnWithoutPixelsLeavesNoCopyBehind) {
    StartMission(0);
    CCRenderer* renderer = CCRenderer::GetInstance();
    CCPadList& pads = Pads();
    ASSERT_GE(pads.m_activePads.size(), 2u);
    CCPadRecord& pad = *pads.m_activePads[1];
    // The frame after a build, drawn for its positions only: the rasterizer
    // discarding, or the renderer's pixel output off.
    for (const bool discard : {true, false}) {
        DrawFrame(true);
        pads.RestoreTower(pad.m_padId, 0, 0);
        if (discard) {
            glEnable(GL_RASTERIZER_DISCARD);
        } else {
            renderer->SetPixelOutput(false);
        }
        m_app->Draw();
        glDisable(GL_RASTERIZER_DISCARD);
        renderer->SetPixelOutput(true);
        ExpectSameFrame(discard ? "the next frame drawn (discarding)" : "the next frame drawn",
                        Layer::kCopied);
        ExpectSameFrame("the frame after it", Layer::kReused);
        pad.Reset();
        pad.m_state = PAD_EMPTY;
    }
}

TEST_F(StillLayerTest, TheCopyDrawnBackAsAQuadGivesTheFrameTheBlitGives) {
    StartMission(0);
    DrawFrame(true);
    m_app->m_stillLayer.SetBlits(false);
    ExpectSameFrame("drawn back as a quad", Layer::kReused);
    m_app->m_stillLayer.Prepare();
    ExpectSameFrame("copied again after preparing, drawn as a quad", Layer::kCopied);
    ExpectSameFrame("and drawn back as a quad", Layer::kReused);
    CCPadRecord& pad = *Pads().m_activePads[1];
    Pads().RestoreTower(pad.m_padId, 0, 0);
    ExpectSameFrame("mended where it was copied without a blit", Layer::kMended);
    m_app->m_stillLayer.SetBlits(true);
    ExpectSameFrame("written back where the GL blits", Layer::kReused);
    pad.Reset();
    pad.m_state = PAD_EMPTY;
    ExpectSameFrame("mended again with blits allowed, the copy as it was taken", Layer::kMended);
}

// A picture of one colour, opaque to its edges, in a texture of its own that
// can be painted anew in place.
class SolidPicture {
public:
    using Colour = std::array<unsigned char, 3>;
    SolidPicture(float width, float height, const Colour& colour) {
        GLuint id = 0;
        glGenTextures(1, &id);
        m_texture = std::make_unique<CCTexture>(id, width, height);
        m_texture->m_opaque = true;
        m_image = std::make_unique<CCImage>(m_texture.get(), 0.0f, 0.0f, width, height);
        m_image->CenterAnchor();
        CCRenderer::GetInstance()->BindTexture(m_texture.get());
        Paint(colour, true);
    }
    // The same texture, every texel in `colour`: nothing the still layer
    // keys its copy on changes.
    void Repaint(const Colour& colour) {
        CCRenderer* renderer = CCRenderer::GetInstance();
        renderer->Flush();
        renderer->BindTexture(m_texture.get());
        Paint(colour, false);
    }
    CCImage* Image() { return m_image.get(); }

private:
    static constexpr int kTexels = 4;  // of one colour: any filter gives it
    static void Paint(const Colour& colour, bool make) {
        std::vector<unsigned char> texels;
        for (int i = 0; i < kTexels * kTexels; ++i) {
            texels.insert(texels.end(), {colour[0], colour[1], colour[2], 255});
        }
        if (make) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTexels, kTexels, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texels.data());
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kTexels, kTexels, GL_RGBA, GL_UNSIGNED_BYTE,
                            texels.data());
        }
    }
    std::unique_ptr<CCTexture> m_texture;
    std::unique_ptr<CCImage> m_image;
};

// The empty pads of both lists and the gun bases drawn as opaque pictures,
// put back after each test: the real pictures fade out before their edges,
// where a mend that fell short of a pad would show.
class OpaquePadsTest : public StillLayerTest {
protected:
    static constexpr SolidPicture::Colour kPadColour = {250, 20, 200};
    static constexpr SolidPicture::Colour kBaseColour = {20, 250, 60};
    void SetUp() override {
        StillLayerTest::SetUp();
        if (HasFatalFailure()) return;
        CCGameWorld& world = World();
        m_keptPads = {world.m_padImages[1], world.m_padImages[2]};
        m_keptBases = {world.m_towerBaseImages[TOWER_GUN], world.m_towerBaseImages[TOWER_GUN_2]};
        // Drawn at the lists' scales, the pad 80 pixels wide and high covers
        // 40 by 40 (list 1, half size) or 38.4 by 38.4 (list 2, 0.48); the
        // base, 40 pixels wide and high at 0.6 or 0.5, lies inside it.
        m_pad = std::make_unique<SolidPicture>(80.0f, 80.0f, kPadColour);
        m_base = std::make_unique<SolidPicture>(40.0f, 40.0f, kBaseColour);
        world.m_padImages[1] = world.m_padImages[2] = m_pad->Image();
        world.m_towerBaseImages[TOWER_GUN] = world.m_towerBaseImages[TOWER_GUN_2] = m_base->Image();
    }
    void TearDown() override {
        CCGameWorld& world = World();
        if (m_pad) {
            world.m_padImages[1] = m_keptPads[0];
            world.m_padImages[2] = m_keptPads[1];
            world.m_towerBaseImages[TOWER_GUN] = m_keptBases[0];
            world.m_towerBaseImages[TOWER_GUN_2] = m_keptBases[1];
            m_app->ResetLevel();
            DrawFrame(true);  // no copy left that holds the fixture's pictures
        }
        StillLayerTest::TearDown();
    }
    std::unique_ptr<SolidPicture> m_pad, m_base;
    std::array<CCImage*, 2> m_keptPads{}, m_keptBases{};
};

// A build and a sale on a pad opaque to its edges, in either list (the second
// list's pads end inside pixels): no pixel differs from the frame drawn
// without the layer.
TEST_F(OpaquePadsTest, ABuildAndASaleMendAPadOpaqueToItsEdgesInBothLists) {
    StartMission(2);  // pads in both lists
    for (int list = 0; list < 2; ++list) {
        SCOPED_TRACE(list == 0 ? "the first list" : "the second list");
        ASSERT_FALSE(PadList(list).m_activePads.empty());
        DrawFrame(true);
        ExpectABuildAndASaleMended(list, 0);
        if (HasFatalFailure()) return;
    }
}

// Sets a value back when the test leaves its scope, failed or not.
class Restore {
public:
    explicit Restore(std::function<void()> back) : m_back(std::move(back)) {}
    ~Restore() { m_back(); }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    std::function<void()> m_back;
};

// A build or a sale draws the pad's rectangle anew and one pixel beyond it on
// every side alike (the filter's reach); every other pixel comes from the
// copy. A quad writes no pixel outside its box, so no pad picture, real or
// opaque to its edges, shows a mend that loses that pixel on one side. A
// background of one colour painted anew in place after the copy (which
// changes nothing the layer keys its copy on) shows it: the pixels drawn
// anew are those in the new colour.
TEST_F(OpaquePadsTest, ABuildAndASaleDrawThePadAndOnePixelAroundItAnewOnEverySide) {
    StartMission(2);
    CCPicture* picture = World().m_backgroundPicture;
    ASSERT_NE(picture, nullptr);
    // Blue when the whole layer is copied, another colour for each mend.
    const SolidPicture::Colour kBlue = {30, 60, 200}, kGrey = {120, 120, 120},
                               kOrange = {230, 130, 20};
    SolidPicture background(1024.0f, 768.0f, kBlue);
    const Restore pictureBack([picture, image = picture->m_image] { picture->m_image = image; });
    picture->m_image = background.Image();
    CCPadRecord& pad = *Pads().m_activePads[0];
    const Restore padBack([&pad, x = pad.m_x, y = pad.m_y] { pad.m_x = x, pad.m_y = y; });
    const Restore cursorBack([this, x = m_app->m_cursorX, y = m_app->m_cursorY] {
        m_app->m_cursorX = x, m_app->m_cursorY = y;
    });
    // Alone on the field, clear of the stones, the HUD and the cursor.
    pad.m_x = 300.0f, pad.m_y = 200.0f;
    m_app->m_cursorX = 0.0f, m_app->m_cursorY = -300.0f;
    ExpectSameFrame("the pad alone on one colour", Layer::kCopied);
    ASSERT_EQ(m_app->m_stillLayer.Held(0)[0], 1) << "the empty pad is in the layer";

    // The pad's 40 by 40 pixels run from x 280 to 320 and y 180 to 220: the
    // surface's columns 792 to 831 and rows 564 to 603 (from the bottom),
    // 791 to 832 and 563 to 604 with a pixel around them.
    const struct {
        const char* name;
        bool column;  // a column of pixels, else a row
        int oneBeyond, twoBeyond;
    } sides[] = {
        {"left", true, 791, 790},
        {"right", true, 832, 833},
        {"under", false, 563, 562},
        {"over", false, 604, 605},
    };
    // How many pixels of a column (or row) across the pad and the pixel around
    // it show `colour`: of 42.
    auto inColour = [](const std::vector<unsigned char>& frame, bool column, int line,
                       const SolidPicture::Colour& colour) {
        int count = 0;
        for (int along = 0; along < 42; ++along) {
            const int x = column ? line : 791 + along, y = column ? 563 + along : line;
            const std::size_t at = (static_cast<std::size_t>(y) * qvtest::kScreenWidth + x) * 4;
            count +=
                frame[at] == colour[0] && frame[at + 1] == colour[1] && frame[at + 2] == colour[2];
        }
        return count;
    };
    const struct {
        const char* name;
        std::function<void()> make;
        SolidPicture::Colour anew;
    } changes[] = {
        {"a tower built", [&] { Pads().RestoreTower(pad.m_padId, TOWER_GUN, 0); }, kGrey},
        {"the tower sold",
         [&] {
             pad.Reset();
             pad.m_state = PAD_EMPTY;
         },
         kOrange},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        background.Repaint(change.anew);
        change.make();
        const int mends = m_app->m_stillLayer.Mends();
        const std::vector<unsigned char> frame = DrawFrame(true);
        ASSERT_EQ(m_app->m_stillLayer.Mends() - mends, 1) << "mended";
        for (const auto& side : sides) {
            EXPECT_EQ(inColour(frame, side.column, side.oneBeyond, change.anew), 42)
                << "next to the pad, " << side.name << ": drawn anew";
            EXPECT_EQ(inColour(frame, side.column, side.twoBeyond, kBlue), 42)
                << "a pixel farther out, " << side.name << ": from the copy";
        }
    }
}
}  // namespace
}  // namespace apptest
