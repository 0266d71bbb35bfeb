#pragma once
// A scripted player: the real game, CCGameApp, in this process on a hidden
// window with an OpenGL context, driven frame by frame with a fixed frame time
// and with mouse input that goes the way a player's does: relative motion and
// button events queued as window-system events, taken by the window's message
// pump and buffered by the input manager's own mouse device, which the game
// polls. Nothing is written into the game's cursor or click flags directly.
// Simulated frames, not real time: a whole mission of mission 0 at double speed
// (about 39,000 frames) takes a few seconds.
//
// Use:
//     qvplayer::ScratchGameFolder folder(QV_GAME_DIR);  // saves stay the test's own
//     qvplayer::ScriptedPlayer player;                    // window, Initialize, loading
//     ASSERT_TRUE(player.Ready()) << player.Failure();
//     qvplayer::GameResult result =
//         player.Play(qvplayer::MissionZeroWinningPlan(), &observer);  // plans.h
//     player.ConfirmDialog();                             // OK on the end dialog
//
// Play starts from the main menu (New Game) or the mission screen, walks the
// mission arrows to plan.mission, clicks the difficulty, waits out the
// get-ready screen, turns double speed on when asked, and then runs frames
// until the level is completed, the game is over, the observer stops it or
// plan.frameLimit frames have passed. A plan step runs in the first frame of
// its wave (the wave shown in the HUD), in plan order; a step whose press could
// not do what it was meant to (a stone on the pad, too little money) is
// recorded as failed and the plan goes on. StartMission, RunStep and Frame are
// the same pieces for callers that play in their own way (a soak that plays for
// a given time, say).
//
// The observer sees every frame (OnFrame, after the frame's update and draw;
// return false to stop Play) and every cleared wave (OnWave), with the running
// counts: a walker or boss that left play without hit points was killed, one
// that left with hit points escaped. The world may be read from the hook but
// must not be changed, or the game is no longer the one the script plays.
// TraceHash, HashTowerTargets and TargetTrace (trace_hash.h) turn every
// frame's tower targets into one hash that two runs can compare.
//
// Every frame is drawn, as the frame loop does (the game's hit tests use the
// positions its drawing leaves, and some shots draw random numbers there),
// but only the frames of CaptureFrame and SaveScreenshot reach GL, and they
// are drawn in full: the others run every step of the drawing with the
// renderer's pixel output and the still layer off (DrawInFullEvery draws
// some or all of them in full, as the game does). The software renderer runs
// on one thread (LP_NUM_THREADS=0 unless set).
//
// A new ScriptedPlayer is a new run of the program (the random sequence starts
// afresh), one at a time: the renderer and the texture manager are
// process-wide. Only the first player of a process draws right pictures: the
// texture manager keeps the textures of its GL context, which goes with it.
// Games played one after the other on the same player are two games of one
// run of the program, as a person would play them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/cc_main_menu_buttons.h"
#include "platform/win_types.h"
#include "support/game_folder.h"

class CCEnemy_0;
class CCGameApp;
class CCGameWorld;

namespace qvplayer {

// A point in the game's screen pixels from the centre, x to the right, y up.
struct ScreenPoint {
    float x;
    float y;
};

constexpr ScreenPoint CentreOf(const CCButtonBox& box) {
    return {(box.left + box.right) / 2, (box.bottom + box.top) / 2};
}

// Inside the buttons of the screens (the centres of their boxes).
namespace button {
inline constexpr ScreenPoint kNewGame = CentreOf(kMainMenuButtons[MAIN_MENU_NEW_GAME].hit);
inline constexpr ScreenPoint kLeftArrow{-394, 0};  // mission screen
inline constexpr ScreenPoint kRightArrow{393, 0};  // mission screen
inline constexpr ScreenPoint kEasy{-101, -299};    // mission screen
inline constexpr ScreenPoint kNormal{101, -299};   // mission screen
inline constexpr ScreenPoint kHard{300, -299};     // mission screen
inline constexpr ScreenPoint kSpeed{-252, 349};    // playing screen
inline constexpr ScreenPoint kDialogOk{2, -52};    // game over, level completed
}  // namespace button

// The game folder copied as links into a fresh temporary folder, which becomes
// the working directory until the object goes, without the progress files.
using ScratchGameFolder = qvtest::ScratchGameFolder;

enum class Action { kBuild, kUpgrade, kSell };

// One move of the plan: at `wave`, on the pad with `padId` (its number within
// the map), build `towerKind`, upgrade the tower once, or sell it.
struct PlanStep {
    int wave = 1;
    Action action = Action::kBuild;
    int padId = 0;
    int towerKind = 0;  // kBuild only
};

struct Plan {
    int mission = 0;
    int difficulty = 0;  // 0 Easy, 1 Normal, 2 Hard
    bool doubleSpeed = true;
    DWORD frameMs = 16;  // every frame's time, as the frame loop would measure it
    // Play gives up after this many playing frames (16 ms: about 1.5 hours of play).
    long frameLimit = 360000;
    std::vector<PlanStep> steps;
};

// The state right after a wave was cleared (the HUD already shows the next
// wave), or at the end of the mission's last wave.
struct WaveRecord {
    int wave = 0;  // the wave that was cleared
    int money = 0;
    int lives = 0;
    int kills = 0;       // walkers and bosses killed so far in this game
    int stoneKills = 0;  // stones destroyed so far
    int escapes = 0;     // walkers and bosses that reached the end
    long frame = 0;      // playing frames so far

    bool operator==(const WaveRecord& o) const {
        return wave == o.wave && money == o.money && lives == o.lives && kills == o.kills &&
               stoneKills == o.stoneKills && escapes == o.escapes && frame == o.frame;
    }
};

struct StepResult {
    PlanStep step;
    bool done = false;  // the pad ended up as the step meant
    int moneyBefore = 0;
    int moneyAfter = 0;
    long frame = 0;  // playing frame in which the step began
};

enum class Outcome { kWon, kLost, kStopped, kFrameLimit, kPlaying, kNotStarted };

struct GameResult {
    Outcome outcome = Outcome::kNotStarted;
    std::vector<WaveRecord> waves;
    std::vector<StepResult> steps;
    WaveRecord last;  // the state in the frame Play ended
    long frames = 0;  // playing frames
};

const char* OutcomeName(Outcome outcome);

struct FrameInfo {
    long frame;         // frames since the player started, every screen
    long playingFrame;  // frames of the current game's playing screen, 0 before
    int screen;         // CCScreenState after the frame
    const CCGameApp& app;
    const CCGameWorld& world;
    const WaveRecord& counts;  // the running counts of the current game
};

class PlayerObserver {
public:
    virtual ~PlayerObserver() = default;
    // Every frame; false ends Play with Outcome::kStopped.
    virtual bool OnFrame(const FrameInfo& /*frame*/) { return true; }
    virtual void OnWave(const WaveRecord& /*record*/) {}
};

class ScriptedPlayer {
public:
    // Opens the window, initializes the game and runs its loading screen up to
    // the main menu. The working directory must be a game folder.
    ScriptedPlayer();
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    bool Ready() const { return m_failure.empty(); }
    const std::string& Failure() const { return m_failure; }

    // One whole mission by the plan; see the top of this file.
    GameResult Play(const Plan& plan, PlayerObserver* observer = nullptr);
    // Clicks OK on the game-over or the level-completed dialog.
    void ConfirmDialog();

    // The parts of Play, for callers that play in their own way: start the
    // plan's mission (true once its first playing frame has run, with double
    // speed on when the plan asks); one plan step now (true when the pad ended
    // up as the step meant); the state of the mission: kPlaying, kWon or kLost
    // (a dialog is open), else kNotStarted.
    bool StartMission(const Plan& plan);
    bool RunStep(const PlanStep& step);
    Outcome Status() const;
    // The observer of every frame from now on (Play sets its own for its run).
    void SetObserver(PlayerObserver* observer) { m_observer = observer; }

    // The building blocks. Positions are in the game's screen pixels from the
    // centre, x to the right and y up. Every frame runs with the current frame
    // time (Plan::frameMs while playing, else 16 ms) and is shown to the
    // observer given to Play (none outside Play).
    void Frame();
    void Frames(int count);
    // Moves the mouse there; the game sees the cursor there after the next
    // two frames.
    void MoveTo(float x, float y);
    // Moves there, presses and releases the left button in one poll and runs
    // the three frames that take it: the poll, the press frame, the click frame.
    void Click(float x, float y);
    void Click(ScreenPoint point) { Click(point.x, point.y); }
    // Frames until the screen is `screen` or `maxFrames` have run; true when it is.
    bool WaitForScreen(int screen, int maxFrames);
    // Runs one frame with its pixels drawn and returns them: RGB, rows from
    // the top, ScreenWidth() by ScreenHeight().
    std::vector<unsigned char> CaptureFrame();
    // From now on every n-th frame is drawn in full as well, as the game's
    // own frame loop draws them all: 1 draws every frame (far slower: a
    // picture to compare with), 0 (the default) only the frames looked at.
    void DrawInFullEvery(int frames) { m_fullEvery = frames; }
    // Runs one frame and writes what it drew as a PPM image file.
    bool SaveScreenshot(const std::string& path);
    int ScreenWidth() const;
    int ScreenHeight() const;

    CCGameApp& App();
    CCGameWorld& World();
    int Screen() const;
    long FrameCount() const { return m_frame; }
    // The running counts and the cleared waves of the current game.
    const WaveRecord& Counts() const { return m_counts; }
    const std::vector<WaveRecord>& Waves() const { return m_waves; }

private:
    class PlayerApp;

    void QueueMotion(int dx, int dy);
    void QueueButton(bool down);
    // Enemies that left play since the last frame count as kills or escapes
    // when `count` (a frame of play); else only the set is taken anew.
    void CountRemovedEnemies(bool count);
    bool PressPadThen(int padId, float dx, float dy);

    std::unique_ptr<PlayerApp> m_app;
    std::string m_failure;
    unsigned m_windowId = 0;
    int m_mouseX = 0;  // where the game's cursor will be, client pixels, y down
    int m_mouseY = 0;
    DWORD m_frameMs = 16;
    long m_frame = 0;
    long m_playingFrame = 0;
    bool m_stopRequested = false;
    PlayerObserver* m_observer = nullptr;
    WaveRecord m_counts;
    int m_lastWave = 0;
    bool m_completedSeen = false;
    std::vector<WaveRecord> m_waves;
    std::vector<const CCEnemy_0*> m_activeEnemies;  // in play after the last frame
    bool m_captureNext = false;
    int m_fullEvery = 0;
    std::vector<unsigned char> m_pixels;
};

}  // namespace qvplayer
