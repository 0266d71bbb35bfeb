// The drawing shortcuts change no pixel a player sees beyond the trimmed
// parts' rounding. The shortcuts: the playing screen's still layer (the
// background, the empty pads and the tower bases drawn once, copied, written
// back each frame and mended where pads came or went), the trimmed parts of the
// images with clear margins, the colour clear left to the frame's first quad,
// the renderer's record of the GL state it has set (the binds and switches it
// leaves out), and nearest sampling where a quad lies at one texel per pixel.
//
// The real game is played by the scripted player: the menus, the help pages and
// the mission screen clicked through, and a stretch of mission 4 with builds,
// upgrades and sales on pads all over both pad lists (list 2's first and last
// pad among them), both kinds of ring, enemies with their shadows and slow
// icons, coins, money markers, pad menus and the HUD's sums. Each frame looked at is
// drawn three more times, drawn only (no update): with every shortcut on, as
// the game draws it; with the trimming and the nearest sampling alone; and with
// none. What drawing moves on (a ring grows or turns as it is drawn) is put
// back before each of them and after the last, so that the three draws show
// one frame and the game plays on as if they had not been made; the still
// layer's copy carries on from the last frame drawn with it, as it does from
// frame to frame in the game.
//
// What each comparison allows:
// - every shortcut against the trimming and the nearest sampling alone:
//   nothing, byte for byte. The still layer writes back exactly the pixels it
//   copied, the clear and the state switches it leaves out would change no
//   pixel.
// - the trimming and the nearest sampling alone against none, on the playing
//   screen: at most 2 levels in any channel on at most 0.1 % of the pixels. A
//   trimmed part's texture coordinates are interpolated over other triangles
//   than the whole image's, which moves an edge pixel by a level or two under
//   linear filtering (engine/trim_rules.h); bench/NOTES_speed.md measured that
//   rounding at 1 to 2 levels on 0.002 % to 0.016 % of the pixels of mission
//   frames, against this bound. Nearest sampling at one texel per pixel adds
//   nothing to it: there linear filtering samples texel centres and gives the
//   texels themselves. Measured over this play: nearest sampling alone
//   against none (the trimming off in both) differed in no pixel of any
//   frame; with the trimming on, the most that differed was 358 pixels of a
//   frame (0.05 %) by 2 levels, the same as when the draw without shortcuts
//   still sampled nearest there. A quad taken wrongly for one texel per pixel
//   would show stepped rows far past the bound, but none of these frames has a
//   quad scaled along one axis alone with its edges on pixel edges (the
//   in-game menu's plates, at 95 % of their height, lie half a pixel off):
//   the renderer's own tests hold that rule (tests/drawing/renderer_test.cpp).
// - the same on the menus, the help pages and the mission screen: nothing.
//   They draw with nearest filtering, where a part is drawn only at one texel
//   per pixel and shows exactly the whole image's texels (the notes measured
//   none there either).
//
// Before each draw the surface is filled with a colour no frame has, so that a
// pixel a frame leaves unwritten cannot pass for one it wrote.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cc_game_app.h"
#include "app/cc_playing_buttons.h"
#include "app/cc_world_lists.h"
#include "effects/cc_add_money_list.h"
#include "effects/cc_reward_list.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_enemy_kind.h"
#include "engine/renderer.h"
#include "player/scripted_player.h"
#include "towers/cc_pad_list.h"
#include "towers/cc_towers.h"
#include "world/cc_game_world.h"
#include "world/cc_tower_kind.h"

namespace {

// Which shortcuts a draw takes.
struct Shortcuts {
    const char* name;
    bool stillLayer;
    bool trimming;
    bool deferredClear;
    bool stateCache;
    bool nearestAtTexelPerPixel;
};
constexpr Shortcuts kEveryShortcut{"every shortcut", true, true, true, true, true};
constexpr Shortcuts kTrimmingAndNearest{
    "the trimming and the nearest sampling alone", false, true, false, false, true};
constexpr Shortcuts kNoShortcut{"no shortcut", false, false, false, false, false};

// How far two draws of one frame may differ: at most `levels` in any channel
// on at most `share` of the pixels.
struct Tolerance {
    int levels;
    double share;
};
constexpr Tolerance kByteForByte{0, 0.0};
constexpr Tolerance kTrimmedRounding{2, 0.001};

// A frame as read back: RGBA, bottom row first.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Where two frames differ, and by how much.
struct Difference {
    long pixels = 0;
    int most = 0;  // levels, in the channel that differs most
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
};

Difference Compare(const Frame& a, const Frame& b) {
    Difference d;
    d.minX = a.width;
    d.minY = a.height;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 4;
            int most = 0;
            for (int c = 0; c < 4; ++c) {
                most = std::max(most, std::abs(a.rgba[at + c] - b.rgba[at + c]));
            }
            if (most == 0) continue;
            ++d.pixels;
            d.most = std::max(d.most, most);
            d.minX = std::min(d.minX, x);
            d.minY = std::min(d.minY, y);
            d.maxX = std::max(d.maxX, x);
            d.maxY = std::max(d.maxY, y);
        }
    }
    return d;
}

std::string Describe(const Difference& d, const Frame& frame) {
    std::ostringstream s;
    s << d.pixels << " pixels differ (" << 100.0 * d.pixels / (frame.width * frame.height)
      << " %), by up to " << d.most << " levels";
    if (d.pixels > 0) {
        // In the game's centred frame, y up.
        s << ", between (" << d.minX - frame.width / 2 << ", " << d.minY - frame.height / 2
          << ") and (" << d.maxX - frame.width / 2 << ", " << d.maxY - frame.height / 2 << ")";
    }
    return s.str();
}

// The pulse rings grow and the field rings turn as they are drawn: what a
// draw moves on, kept so that it can be put back.
class RingsAsDrawn {
public:
    explicit RingsAsDrawn(CCGameWorld& world) {
        for (CCPadList* list : {&CurrentPads(world), &CurrentPads2(world)}) {
            for (CCPadRecord* pad : list->m_activePads) {
                if (pad->m_state != PAD_BUILT) continue;
                if (auto* pulse = dynamic_cast<CCTower_2*>(pad->CurrentTower())) {
                    m_pulses.push_back({pulse, pulse->m_ringRadius, pulse->m_ringDirection});
                } else if (auto* field = dynamic_cast<CCTower_8*>(pad->CurrentTower())) {
                    m_fields.push_back({field, field->m_ringStartAngle});
                }
            }
        }
    }
    void PutBack() const {
        for (const Pulse& p : m_pulses) {
            p.tower->m_ringRadius = p.radius;
            p.tower->m_ringDirection = p.direction;
        }
        for (const Field& f : m_fields) f.tower->m_ringStartAngle = f.angle;
    }

private:
    struct Pulse {
        CCTower_2* tower;
        float radius;
        int direction;
    };
    struct Field {
        CCTower_8* tower;
        float angle;
    };
    std::vector<Pulse> m_pulses;
    std::vector<Field> m_fields;
};

// Draws the player's current frame again under each set of shortcuts and
// compares the three draws.
class ShortcutComparer {
public:
    explicit ShortcutComparer(qvplayer::ScriptedPlayer& player) : m_player(player) {}

    // `what` names the frame in failures.
    void CompareFrame(const std::string& what, const Tolerance& trimming) {
        const RingsAsDrawn rings(m_player.World());
        const Frame every = Draw(kEveryShortcut, rings);
        const Frame trimmed = Draw(kTrimmingAndNearest, rings);
        const Frame none = Draw(kNoShortcut, rings);
        Apply(kEveryShortcut);
        ++m_frames;
        const Difference exact = Compare(every, trimmed);
        EXPECT_EQ(exact.pixels, 0) << what << ": " << kEveryShortcut.name << " against "
                                   << kTrimmingAndNearest.name << ": " << Describe(exact, every);
        const Difference rounded = Compare(trimmed, none);
        const long allowed = static_cast<long>(trimming.share * none.width * none.height);
        EXPECT_TRUE(rounded.most <= trimming.levels && rounded.pixels <= allowed)
            << what << ": " << kTrimmingAndNearest.name << " against " << kNoShortcut.name << ": "
            << Describe(rounded, none) << "; allowed: " << trimming.levels << " levels on "
            << allowed << " pixels";
        m_mostRounding = std::max(m_mostRounding, rounded.most);
        m_mostRounded = std::max(m_mostRounded, rounded.pixels);
    }

    int Frames() const { return m_frames; }
    int MostRounding() const { return m_mostRounding; }
    long MostRounded() const { return m_mostRounded; }

private:
    static void Apply(const Shortcuts& s, CCGameApp* app = nullptr) {
        CCRenderer* renderer = CCRenderer::GetInstance();
        renderer->SetTrimming(s.trimming);
        renderer->SetDeferredClear(s.deferredClear);
        renderer->SetStateCache(s.stateCache);
        renderer->SetNearestAtTexelPerPixel(s.nearestAtTexelPerPixel);
        if (app) app->m_stillLayer.SetEnabled(s.stillLayer);
    }

    Frame Draw(const Shortcuts& shortcuts, const RingsAsDrawn& rings) {
        CCGameApp& app = m_player.App();
        Apply(shortcuts, &app);
        FillSurface();
        rings.PutBack();
        app.Draw();
        rings.PutBack();
        app.m_stillLayer.SetEnabled(true);
        Frame frame;
        frame.width = m_player.ScreenWidth();
        frame.height = m_player.ScreenHeight();
        frame.rgba.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
        return frame;
    }

    // Half-clear magenta over the whole surface, where a pixel a draw leaves
    // unwritten shows; the clear colour and scissor test are left as set.
    static void FillSurface() {
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1.0f, 0.0f, 1.0f, 0.5f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }

    qvplayer::ScriptedPlayer& m_player;
    int m_frames = 0;
    int m_mostRounding = 0;
    long m_mostRounded = 0;
};

// ------------------------------------------------------------------ the play

// Mission 4 (map 3, counted from 0 as the unlock file counts): its two pad
// lists, in the order the map adds them, run from pad 1 to 132 (list 1) and
// from 18 to 115 (list 2). Most pads carry a stone; the free pads lie all over
// both lists, and the first and last pad of list 2 are each within a gun's
// reach (100 pixels) of a free one. Played on Easy at double speed. No
// lightning or beam tower is built: those lay their strands from the game's
// random sequence as they are drawn, so a second draw would show other
// strands and the game would play on otherwise.
constexpr int kMission = 3;

enum class Move { kBuild, kUpgrade, kSell, kAimAtStone };

// One move of the stretch: from `wave` on, once the pad is free of its stone
// and the money reaches the price, in plan order.
struct PlayStep {
    int wave;
    Move move;
    int padId;
    int kind = 0;  // kBuild only
};

// clang-format off
const PlayStep kStretch[] = {
    // The 550 of the start: towers along the road.
    {1, Move::kBuild, 113, TOWER_GUN_2},    // list 2, beside its last two pads
    {1, Move::kBuild, 20, TOWER_GUN_2},     // list 2, beside its first two pads
    {1, Move::kBuild, 4, TOWER_GUN},        // list 1's first free pad
    {1, Move::kBuild, 129, TOWER_GUN},      // list 1's last free pad
    {1, Move::kBuild, 124, TOWER_GUN},
    {1, Move::kBuild, 12, TOWER_GUN},
    {1, Move::kBuild, 65, TOWER_GUN},
    {1, Move::kBuild, 96, TOWER_SLOWER},
    {1, Move::kAimAtStone, 114},
    {2, Move::kBuild, 50, TOWER_FIRE},      // a pulse ring
    {2, Move::kAimAtStone, 115},
    {2, Move::kBuild, 69, TOWER_FIRE_2},    // a field ring
    {3, Move::kBuild, 115, TOWER_GUN_2},    // list 2's last pad
    {3, Move::kAimAtStone, 18},
    {3, Move::kUpgrade, 113},
    {3, Move::kBuild, 18, TOWER_GUN_2},     // list 2's first pad
    {4, Move::kSell, 124},
    {4, Move::kUpgrade, 115},
    {4, Move::kBuild, 85, TOWER_ICE},
    {4, Move::kUpgrade, 4},
    {5, Move::kSell, 115},                  // list 2's last pad empty again
    {5, Move::kSell, 18},
    {5, Move::kBuild, 77, TOWER_MISSILE},
    {5, Move::kSell, 129},
    {5, Move::kBuild, 26, TOWER_FIRE_2},
};
// clang-format on

CCPadRecord* FindPad(CCGameWorld& world, int padId) {
    for (CCPadList* list : {&CurrentPads(world), &CurrentPads2(world)}) {
        for (CCPadRecord* pad : list->m_activePads) {
            if (pad->m_padId == padId) return pad;
        }
    }
    return nullptr;
}

// The stone standing on the pad (the level reset spawns it on the pad's hit
// point), or null.
const CCEnemy_0* StoneOn(CCGameWorld& world, const CCPadRecord& pad) {
    for (const CCEnemy_0* enemy : world.m_enemyList->m_active) {
        if (enemy->m_active == 1 && enemy->m_kind >= ENEMY_STONE_FIRST &&
            enemy->m_x == pad.m_hitX && enemy->m_y == pad.m_hitY) {
            return enemy;
        }
    }
    return nullptr;
}

// What the frames looked at during the play showed, each at least once.
struct Shown {
    bool pulseRing = false;
    bool fieldRing = false;
    bool coin = false;
    bool moneyMarker = false;
    bool slowedEnemy = false;
    bool padMenu = false;
    int mostEnemies = 0;  // walkers and bosses in one frame
    std::set<int> money;  // the sums the HUD showed
};

bool RingRunning(CCGameWorld& world, int kind) {
    for (CCPadList* list : {&CurrentPads(world), &CurrentPads2(world)}) {
        for (const CCPadRecord* pad : list->m_activePads) {
            if (pad->m_state == PAD_BUILT && pad->m_kind == kind &&
                pad->CurrentTower()->IsRingActive()) {
                return true;
            }
        }
    }
    return false;
}

bool PadMenuOpen(CCGameWorld& world) {
    return CurrentPads(world).m_menuState != MENU_NONE ||
           CurrentPads2(world).m_menuState != MENU_NONE;
}

// Picks the frames of the play to compare as they come: the get-ready
// screen, the frame after each move, the first with a pad menu open, one every
// five seconds, and, where none was looked at for a while, one with a ring
// running or a coin lying.
class PlaySampler : public qvplayer::PlayerObserver {
public:
    static constexpr long kEvery = 300;   // playing frames of 16 ms
    static constexpr long kAWhile = 120;  // the least between two frames of a ring or a coin

    PlaySampler(qvplayer::ScriptedPlayer& player, ShortcutComparer& comparer)
        : m_player(player), m_comparer(comparer) {}

    // The next frame is looked at, named so.
    void LookAtNext(std::string what) { m_next = std::move(what); }

    bool OnFrame(const qvplayer::FrameInfo& frame) override {
        CCGameWorld& world = m_player.World();
        if (frame.screen == SCREEN_GET_READY && !m_sawGetReady) {
            m_sawGetReady = true;
            Look(frame, "the get-ready screen", kByteForByte);
        }
        if (frame.screen != SCREEN_PLAYING) return true;
        const bool menu = PadMenuOpen(world);
        const bool ring = RingRunning(world, TOWER_FIRE) || RingRunning(world, TOWER_FIRE_2);
        const bool coin = !world.m_rewardList->m_active.empty();
        const long at = frame.playingFrame;
        if (!m_next.empty()) {
            Look(frame, m_next, kTrimmedRounding);
            m_next.clear();
        } else if (menu && !m_menuOpen) {
            Look(frame, "a pad menu opened", kTrimmedRounding);
        } else if (at % kEvery == 0) {
            Look(frame, "a frame of play", kTrimmedRounding);
        } else if (ring && at - m_lastRing >= kAWhile) {
            Look(frame, "a ring running", kTrimmedRounding);
        } else if (coin && at - m_lastCoin >= kAWhile) {
            Look(frame, "a coin lying", kTrimmedRounding);
        }
        m_menuOpen = menu;
        return true;
    }

    const Shown& WhatWasShown() const { return m_shown; }
    bool SawGetReady() const { return m_sawGetReady; }

private:
    void Look(const qvplayer::FrameInfo& frame, const std::string& what, const Tolerance& t) {
        CCGameWorld& world = m_player.World();
        std::ostringstream name;
        name << what << " (playing frame " << frame.playingFrame << ", wave " << world.m_wave
             << ")";
        m_comparer.CompareFrame(name.str(), t);
        if (frame.screen != SCREEN_PLAYING) return;
        Shown& s = m_shown;
        const bool pulse = RingRunning(world, TOWER_FIRE), field = RingRunning(world, TOWER_FIRE_2);
        if (pulse || field) m_lastRing = frame.playingFrame;
        s.pulseRing = s.pulseRing || pulse;
        s.fieldRing = s.fieldRing || field;
        if (!world.m_rewardList->m_active.empty()) {
            m_lastCoin = frame.playingFrame;
            s.coin = true;
        }
        s.moneyMarker = s.moneyMarker || !world.m_addMoneyList->m_active.empty();
        int enemies = 0;
        for (const CCEnemy_0* enemy : world.m_enemyList->m_active) {
            if (enemy->m_active != 1 || enemy->m_kind >= ENEMY_STATIC_FIRST) continue;
            ++enemies;
            s.slowedEnemy = s.slowedEnemy || enemy->m_slowLevel != 0;
        }
        s.mostEnemies = std::max(s.mostEnemies, enemies);
        s.padMenu = s.padMenu || PadMenuOpen(world);
        s.money.insert(world.m_money);
    }

    qvplayer::ScriptedPlayer& m_player;
    ShortcutComparer& m_comparer;
    std::string m_next;
    bool m_menuOpen = false;
    bool m_sawGetReady = false;
    long m_lastRing = -kAWhile;
    long m_lastCoin = -kAWhile;
    Shown m_shown;
};

// Makes one move of the stretch when it can be made now (its stone gone,
// the money there); true when it was made, `done` when it did what it meant.
bool MakeMove(qvplayer::ScriptedPlayer& player, const PlayStep& step, CCPadRecord& pad,
              bool& done) {
    CCGameWorld& world = player.World();
    const CCEnemy_0* stone = StoneOn(world, pad);
    using qvplayer::Action;
    switch (step.move) {
        case Move::kBuild:
            if (stone || world.m_money < world.m_towerPrice[step.kind][0]) return false;
            done = player.RunStep({step.wave, Action::kBuild, step.padId, step.kind});
            return true;
        case Move::kUpgrade:
            if (pad.m_state == PAD_BUILT && pad.CanUpgrade() == 1 &&
                world.m_money < world.m_towerPrice[pad.m_kind][pad.GetLevel() + 1]) {
                return false;
            }
            done = player.RunStep({step.wave, Action::kUpgrade, step.padId});
            return true;
        case Move::kSell:
            done = player.RunStep({step.wave, Action::kSell, step.padId});
            return true;
        case Move::kAimAtStone:
            done = stone != nullptr;
            if (stone) player.Click(pad.m_hitX, pad.m_hitY);
            return true;
    }
    return false;
}

std::string Name(const PlayStep& step) {
    std::ostringstream s;
    switch (step.move) {
        case Move::kBuild:
            s << "a build of kind " << step.kind;
            break;
        case Move::kUpgrade:
            s << "an upgrade";
            break;
        case Move::kSell:
            s << "a sale";
            break;
        case Move::kAimAtStone:
            s << "the towers aimed at the stone";
            break;
    }
    s << " on pad " << step.padId;
    return s.str();
}

}  // namespace

// ------------------------------------------------------------------ the tests

class ShortcutFramesTest : public ::testing::Test {
protected:
    // One player for the program: only the first player of a process draws
    // right pictures. Missions 1 to 4 unlocked.
    static void SetUpTestSuite() {
        s_folder = std::make_unique<qvplayer::ScratchGameFolder>(QV_GAME_DIR);
        std::ofstream("savecompletedleveldatapack_1") << kMission;
        s_player = std::make_unique<qvplayer::ScriptedPlayer>();
    }
    static void TearDownTestSuite() {
        s_player.reset();
        s_folder.reset();
    }
    void SetUp() override { ASSERT_TRUE(s_player->Ready()) << s_player->Failure(); }

    static std::unique_ptr<qvplayer::ScratchGameFolder> s_folder;
    static std::unique_ptr<qvplayer::ScriptedPlayer> s_player;
};

std::unique_ptr<qvplayer::ScratchGameFolder> ShortcutFramesTest::s_folder;
std::unique_ptr<qvplayer::ScriptedPlayer> ShortcutFramesTest::s_player;

TEST_F(ShortcutFramesTest, MenusHelpPagesAndMissionScreen) {
    qvplayer::ScriptedPlayer& player = *s_player;
    ShortcutComparer comparer(player);
    ASSERT_EQ(player.Screen(), SCREEN_MAIN_MENU);
    comparer.CompareFrame("the main menu", kByteForByte);
    player.Frames(30);
    comparer.CompareFrame("the main menu half a second on", kByteForByte);

    // The help pages: the arrows at (-292, 0) and (292, 0), BACK at (0, -200).
    player.Click(qvplayer::CentreOf(kMainMenuButtons[MAIN_MENU_HELP].hit));
    ASSERT_EQ(player.Screen(), SCREEN_HELP);
    for (int page = 0; page < 4; ++page) {
        comparer.CompareFrame("help page " + std::to_string(page), kByteForByte);
        player.Frames(7);  // the enemies' next frame of animation
        comparer.CompareFrame("help page " + std::to_string(page) + ", later", kByteForByte);
        player.Click(292, 0);
    }
    player.Click(-292, 0);
    comparer.CompareFrame("help page 3, turned back", kByteForByte);
    player.Click(0, -200);
    ASSERT_EQ(player.Screen(), SCREEN_MAIN_MENU);

    // Missions 1 to 4 unlocked, 5 locked; then back to mission 1.
    player.Click(qvplayer::button::kNewGame);
    ASSERT_EQ(player.Screen(), SCREEN_MISSION_SELECT);
    for (int mission = 1; mission <= 5; ++mission) {
        comparer.CompareFrame("the mission screen at mission " + std::to_string(mission),
                              kByteForByte);
        player.Click(qvplayer::button::kRightArrow);
    }
    comparer.CompareFrame("the mission screen, round to mission 1", kByteForByte);
    player.Click(-300, -300);  // Back
    ASSERT_EQ(player.Screen(), SCREEN_MAIN_MENU);
    comparer.CompareFrame("the main menu again", kByteForByte);
}

TEST_F(ShortcutFramesTest, AStretchOfMissionFourOnBothPadLists) {
    qvplayer::ScriptedPlayer& player = *s_player;
    ShortcutComparer comparer(player);
    PlaySampler sampler(player, comparer);
    const CCStillLayer& layer = player.App().m_stillLayer;
    const int copies = layer.Copies(), mends = layer.Mends(), reuses = layer.Reuses();
    player.SetObserver(&sampler);
    qvplayer::Plan plan;
    plan.mission = kMission;
    ASSERT_TRUE(player.StartMission(plan)) << "mission 4 did not start";
    CCGameWorld& world = player.World();

    // Each move waits for its wave, its pad's stone and its price, in plan
    // order; the stretch ends ten seconds after the last, or at the limit.
    constexpr long kFrameLimit = 20000;
    constexpr long kAfterTheLast = 600;
    std::size_t next = 0;
    long end = kFrameLimit;
    while (player.Counts().frame < end && player.Status() == qvplayer::Outcome::kPlaying) {
        if (next < std::size(kStretch) && kStretch[next].wave <= world.m_wave) {
            const PlayStep& step = kStretch[next];
            CCPadRecord* pad = FindPad(world, step.padId);
            ASSERT_NE(pad, nullptr) << "no pad " << step.padId << " on the map";
            bool done = false;
            if (MakeMove(player, step, *pad, done)) {
                EXPECT_TRUE(done) << Name(step) << " at playing frame " << player.Counts().frame;
                sampler.LookAtNext("the frame after " + Name(step));
                if (++next == std::size(kStretch)) end = player.Counts().frame + kAfterTheLast;
                continue;
            }
        }
        player.Frame();
    }
    // The in-game menu over the play, and the play paused.
    player.Click(qvplayer::CentreOf(kPlayingButtons[HUD_MENU].hit));
    sampler.LookAtNext("the in-game menu open");
    player.Frame();
    player.Click(qvplayer::CentreOf(kPlayingButtons[HUD_RESUME].hit));
    player.Click(qvplayer::CentreOf(kPlayingButtons[HUD_PAUSE].hit));
    sampler.LookAtNext("the play paused");
    player.Frame();
    player.Click(qvplayer::CentreOf(kPlayingButtons[HUD_PAUSE].hit));
    player.SetObserver(nullptr);

    // The stretch showed what it is meant to hold the shortcuts to; a change
    // of the game's balance may need another plan.
    EXPECT_EQ(next, std::size(kStretch)) << "the moves stopped before " << Name(kStretch[next]);
    EXPECT_EQ(player.Status(), qvplayer::Outcome::kPlaying) << "the stretch ended the mission";
    EXPECT_TRUE(sampler.SawGetReady());
    const Shown& shown = sampler.WhatWasShown();
    EXPECT_TRUE(shown.pulseRing && shown.fieldRing) << "both kinds of ring running";
    EXPECT_TRUE(shown.coin && shown.moneyMarker) << "a coin and a \"+N\" marker";
    EXPECT_TRUE(shown.slowedEnemy) << "an enemy slowed, with its icon";
    EXPECT_TRUE(shown.padMenu);
    EXPECT_GE(shown.mostEnemies, 5) << "enemies in play";
    EXPECT_GE(shown.money.size(), 20u) << "sums of money in the HUD";
    // The layer was copied whole, mended where pads came or went and drawn
    // back as it was.
    EXPECT_GT(layer.Copies() - copies, layer.Mends() - mends);
    EXPECT_GE(layer.Mends() - mends, 10);
    EXPECT_GT(layer.Reuses() - reuses, 0);
    std::printf(
        "%d frames compared; the trimming moved up to %ld pixels of one by up to %d levels\n",
        comparer.Frames(), comparer.MostRounded(), comparer.MostRounding());
}
