// The launcher end to end: its looks under the pointer, its three actions and
// its failures, run as the real program under Xvfb.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "launcher_run.h"

namespace launcher_test {
namespace {

// X pointer button numbers, passed to Press and Release: 1 is the left button and 3 the right.
constexpr int kLeft = 1;
constexpr int kRight = 3;
// Expected both as the opener's single argument and in the launcher's error line when no opener
// exists.
constexpr char kWebAddress[] = "https://www.quorvane.example";
// The game's window title, used to find the game's window on the display.
constexpr char kGameTitle[] = "Quorvane : The Helmfirth v1.0";

// The form's places, in client pixels.
struct Place {
    int x, y;
};
// A rectangle in client pixels, offset from the window's top left corner. Centre rounds down, so
// kStartGame's centre is (282, 260).
struct Box {
    int left, top, width, height;
    Place Centre() const { return {left + width / 2, top + height / 2}; }
};
// The three buttons share a left edge and a size, and stand 72 pixels apart.
constexpr Box kStartGame{192, 240, 180, 40};
constexpr Box kOtherGames{192, 312, 180, 40};
constexpr Box kExit{192, 384, 180, 40};
constexpr Box kTitle{37, 87, 500, 37};
constexpr Box kAddress{114, 176, 339, 33};
// Two points of the cushion, away from every button and label.
constexpr Place kPanel{100, 460};
// A second panel point, so that moving on from kPanel is a real pointer move over the panel.
constexpr Place kPanelElsewhere{470, 470};

// The button looks as the pictures draw them: the hover look's rim is dark,
// the pressed look's face is light; the normal look has a light rim and a
// mid-grey face.
enum class Look { kNormal, kHover, kPressed, kOther };

// kOther, and any other value, reads as "neither" in failure messages.
const char* Name(Look look) {
    switch (look) {
        case Look::kNormal:
            return "normal";
        case Look::kHover:
            return "hover";
        case Look::kPressed:
            return "pressed";
        default:
            return "neither";
    }
}

// Mean Rec. 709 luma of a w by h block at screen coordinates x, y. The callers shown pass 20 by 2
// and 8 by 5, so the divisor is never zero.
double MeanLuma(const Screenshot& shot, int x, int y, int w, int h) {
    double sum = 0;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            const Rgb c = shot.At(column, row);
            sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        }
    }
    return sum / (w * h);
}

// Classifies a button from two samples: a 20 by 2 strip of the top rim and an 8 by 5 patch of face
// left of the caption. Both are shifted from client to screen pixels by the window origin. A dark
// rim (luma under 140) with a face of at most 192 is hover; otherwise a face above 192 is pressed
// and a face above 140 is normal. Example: rim 200 and face 160 give normal, while rim 100 and
// face 200 give other.
Look LookAt(const Screenshot& shot, const WindowInfo& window, const Box& button) {
    const int x = window.x + button.left, y = window.y + button.top;
    const double rim = MeanLuma(shot, x + 80, y + 3, 20, 2);   // top rim, above the caption
    const double face = MeanLuma(shot, x + 14, y + 18, 8, 5);  // left of the caption
    if (rim < 140) return face < 192 ? Look::kHover : Look::kOther;
    if (face > 192) return Look::kPressed;
    if (face > 140) return Look::kNormal;
    return Look::kOther;
}

// The looks of the three buttons, compared as a whole in ExpectLooks.
struct Looks {
    Look start, other, exit;
    bool operator==(const Looks& o) const {
        return start == o.start && other == o.other && exit == o.exit;
    }
};

std::string Describe(const Looks& l) {
    return std::string("Start Game ") + Name(l.start) + ", Other Games " + Name(l.other) +
           ", Exit " + Name(l.exit);
}

// Short names so that each expected value reads as a row of the three buttons.
constexpr Look N = Look::kNormal;
constexpr Look H = Look::kHover;
constexpr Look P = Look::kPressed;

class LauncherTest : public ::testing::Test {
protected:
    // Runs the launcher with the given options. Without a display there is no window to wait for,
    // so m_window stays default-built.
    void Launch(LauncherRun::Options options = {}) {
        m_run = std::make_unique<LauncherRun>(options);
        ASSERT_TRUE(m_run->Start()) << m_run->Error();
        if (!options.withDisplay) return;
        std::optional<WindowInfo> window = m_run->WaitForWindow();
        ASSERT_TRUE(window) << "no launcher window; stderr: " << m_run->Stderr();
        m_window = *window;
    }

    // Waits until the three buttons show `expected`, as seen in screenshots.
    void ExpectLooks(Looks expected, const std::string& step) {
        // Starts as all kOther, so a timeout before any screenshot reports each button as neither.
        Looks seen{Look::kOther, Look::kOther, Look::kOther};
        std::optional<Screenshot> last;
        // Takes a fresh screenshot on each try until the three looks match or kStepDeadline
        // passes, which gives the redraw after a pointer move time to appear.
        const bool ok = WaitFor(
            [&] {
                last = m_run->Server().Shot();
                if (!last) return false;
                seen = {LookAt(*last, m_window, kStartGame), LookAt(*last, m_window, kOtherGames),
                        LookAt(*last, m_window, kExit)};
                return seen == expected;
            },
            kStepDeadline);
        // On failure the last screenshot is written one folder above the run's folder.
        if (!ok && last) last->SavePng(m_run->Folder() + "/../failed.png");
        EXPECT_TRUE(ok) << step << ": expected " << Describe(expected) << ", saw "
                        << Describe(seen);
    }

    // An ASSERT in these helpers returns only from the helper. The test goes on after a failed
    // pointer action, with the failure recorded.
    void MoveTo(Place p) { ASSERT_TRUE(m_run->MoveTo(p.x, p.y)); }
    void Press(int button) { ASSERT_TRUE(m_run->Press(button)); }
    void Release(int button) { ASSERT_TRUE(m_run->Release(button)); }
    // The press and release follow with no wait, so the launcher sees a click at one point.
    void Click(Place p) {
        MoveTo(p);
        Press(kLeft);
        Release(kLeft);
    }

    std::unique_ptr<LauncherRun> m_run;
    WindowInfo m_window;
};

// Centred on a 1024 by 768 screen: (1024 - 570) / 2 = 227 and (768 - 510) / 2 = 129.
TEST_F(LauncherTest, WindowIsTheBorderlessFormCentredOnTheScreen) {
    Launch();
    EXPECT_EQ(m_window.width, 570);
    EXPECT_EQ(m_window.height, 510);
    EXPECT_EQ(m_window.x, (1024 - 570) / 2);
    EXPECT_EQ(m_window.y, (768 - 510) / 2);
}

// Every step checks all three buttons, so a hover look left behind on the previous button fails
// just as a missing one does.
TEST_F(LauncherTest, ButtonLooksFollowThePointer) {
    Launch();
    ExpectLooks({N, N, N}, "at start");
    MoveTo(kStartGame.Centre());
    ExpectLooks({H, N, N}, "onto Start Game");
    MoveTo(kOtherGames.Centre());
    ExpectLooks({N, H, N}, "from Start Game onto Other Games");
    MoveTo(kExit.Centre());
    ExpectLooks({N, N, H}, "from Other Games onto Exit");
    MoveTo(kStartGame.Centre());
    ExpectLooks({H, N, N}, "from Exit onto Start Game");
    MoveTo(kPanel);
    ExpectLooks({N, N, N}, "from Start Game onto the panel");
    MoveTo(kExit.Centre());
    ExpectLooks({N, N, H}, "onto Exit");
    MoveTo(kPanel);
    ExpectLooks({N, N, N}, "from Exit onto the panel");
    MoveTo(kOtherGames.Centre());
    ExpectLooks({N, H, N}, "onto Other Games");
    MoveTo(kPanel);
    ExpectLooks({N, N, N}, "straight from Other Games onto the panel");

    // A press and release on Other Games: pressed while down, hover after.
    MoveTo(kOtherGames.Centre());
    ExpectLooks({N, H, N}, "back onto Other Games");
    Press(kLeft);
    ExpectLooks({N, P, N}, "pressing Other Games");
    Release(kLeft);
    ExpectLooks({N, H, N}, "releasing Other Games");
    // A full click on Other Games leaves the launcher running.
    EXPECT_TRUE(m_run->Running());
}

// Pressed on a button, released on the panel: the button keeps the mouse, so
// it stays pressed until the release, then shows its hover look; nothing runs.
TEST_F(LauncherTest, PressReleasedOutsideTheButtonStartsAndClosesNothing) {
    LauncherRun::Options options;
    options.withGame = true;
    Launch(options);
    // Each case gives the looks while the button is held and after the release outside. The hover
    // look stays after that release until the pointer moves on to kPanelElsewhere.
    const struct {
        Box button;
        Looks pressed, released;
    } cases[] = {
        {kStartGame, {P, N, N}, {H, N, N}},
        {kExit, {N, N, P}, {N, N, H}},
        {kOtherGames, {N, P, N}, {N, H, N}},
    };
    for (const auto& c : cases) {
        MoveTo(c.button.Centre());
        Press(kLeft);
        ExpectLooks(c.pressed, "pressed");
        MoveTo(kPanel);
        ExpectLooks(c.pressed, "moved out while pressed");
        Release(kLeft);
        ExpectLooks(c.released, "released outside");
        MoveTo(kPanelElsewhere);
        ExpectLooks({N, N, N}, "moved on over the panel");
        EXPECT_TRUE(m_run->Running());
    }
    // With the game in place, no case calls the opener or starts the game.
    EXPECT_TRUE(m_run->OpenerCalls().empty());
    EXPECT_FALSE(m_run->Server().FindWindow(kGameTitle));
}

// The right button produces the same pressed and hover looks as the left, but no action follows.
TEST_F(LauncherTest, RightButtonShowsThePressedLookAndRunsNothing) {
    LauncherRun::Options options;
    options.withGame = true;
    Launch(options);
    const struct {
        Box button;
        Looks pressed, released;
    } cases[] = {
        {kStartGame, {P, N, N}, {H, N, N}},
        {kOtherGames, {N, P, N}, {N, H, N}},
        {kExit, {N, N, P}, {N, N, H}},
    };
    for (const auto& c : cases) {
        MoveTo(c.button.Centre());
        Press(kRight);
        ExpectLooks(c.pressed, "right button down");
        Release(kRight);
        ExpectLooks(c.released, "right button up");
        EXPECT_TRUE(m_run->Running());
    }
    EXPECT_TRUE(m_run->OpenerCalls().empty());
    EXPECT_FALSE(m_run->Server().FindWindow(kGameTitle));
}

// Other Games, and a press of either button on the address, hand the address
// to the URL opener as its one argument; the launcher stays open.
TEST_F(LauncherTest, OtherGamesAndTheAddressOpenTheWebAddress) {
    Launch();
    using Calls = std::vector<std::vector<std::string>>;
    // Each action waits for its own call before the next one starts, so a double call from one
    // action shows up as a wrong count.
    Click(kOtherGames.Centre());
    EXPECT_TRUE(WaitFor([&] { return m_run->OpenerCalls().size() == 1; }, kStepDeadline));
    MoveTo(kAddress.Centre());
    Press(kLeft);
    // The address acts on the press: the second call is awaited before the release.
    EXPECT_TRUE(WaitFor([&] { return m_run->OpenerCalls().size() == 2; }, kStepDeadline));
    Release(kLeft);
    Press(kRight);
    EXPECT_TRUE(WaitFor([&] { return m_run->OpenerCalls().size() == 3; }, kStepDeadline));
    Release(kRight);
    // Every call has exactly one argument, the address.
    EXPECT_EQ(m_run->OpenerCalls(), (Calls{{kWebAddress}, {kWebAddress}, {kWebAddress}}));
    EXPECT_TRUE(m_run->Running());
}

TEST_F(LauncherTest, WithoutAUrlOpenerOneLineSaysSoAndTheLauncherStaysOpen) {
    LauncherRun::Options options;
    options.opener = LauncherRun::Opener::kNone;
    Launch(options);
    Click(kOtherGames.Centre());
    // Waits for any stderr output, then checks it is a single line naming the address. The button
    // shows hover because the pointer is still over it.
    EXPECT_TRUE(WaitFor([&] { return !m_run->Stderr().empty(); }, kStepDeadline));
    ExpectLooks({N, H, N}, "after the click");
    EXPECT_TRUE(m_run->Running());
    const std::string err = m_run->Stderr();
    EXPECT_NE(err.find(kWebAddress), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(LauncherTest, ExitEndsTheLauncherWithCodeZero) {
    Launch();
    Click(kExit.Centre());
    // Exit ends with code 0 and without any opener call.
    EXPECT_EQ(m_run->WaitForExit(), std::optional<int>(0)) << m_run->Stderr();
    EXPECT_TRUE(m_run->OpenerCalls().empty());
}

// Started from another folder, the launcher still starts the game beside it,
// in its own folder, so that the game finds its files; then it ends.
TEST_F(LauncherTest, StartGameStartsTheGameInItsFolderAndEnds) {
    LauncherRun::Options options;
    options.withGame = true;
    // The launcher runs from another working directory, so finding the game in its own folder
    // cannot rest on the working directory.
    options.fromOtherFolder = true;
    Launch(options);
    Click(kStartGame.Centre());
    EXPECT_EQ(m_run->WaitForExit(), std::optional<int>(0)) << m_run->Stderr();

    std::optional<WindowInfo> game;
    // The launcher has already ended, so the game is found by its window title. Its pid is needed
    // before /proc can be read.
    ASSERT_TRUE(WaitFor(
        [&] {
            game = m_run->Server().FindWindow(kGameTitle);
            return game && game->mapped && game->pid > 0;
        },
        kStartDeadline))
        << m_run->Stderr();
    const std::string proc = "/proc/" + std::to_string(game->pid);
    char exe[PATH_MAX] = {};
    // readlink adds no terminating NUL. The zeroed buffer, read with one byte to spare, keeps the
    // result terminated.
    ASSERT_GT(readlink((proc + "/exe").c_str(), exe, sizeof exe - 1), 0);
    ASSERT_NE(std::string(exe).find("Quorvane"), std::string::npos) << exe;
    m_run->Adopt(game->pid);

    char cwd[PATH_MAX] = {};
    ASSERT_GT(readlink((proc + "/cwd").c_str(), cwd, sizeof cwd - 1), 0);
    // The game's working directory must be the run's folder, whatever the launcher's was.
    EXPECT_EQ(std::string(cwd), m_run->Folder());
    std::ifstream cmdline(proc + "/cmdline", std::ios::binary);
    std::stringstream args;
    args << cmdline.rdbuf();
    const std::string argv = args.str();
    // /proc cmdline ends every argument with a NUL, so one NUL means argv[0] alone.
    EXPECT_EQ(std::count(argv.begin(), argv.end(), '\0'), 1) << "arguments given";

    // The game writes to the stderr it got from the launcher: frames go on
    // past loading, and no box says a file is missing.
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::string err = m_run->Stderr();
            size_t frames = 0;
            // Searching again from at + 1 counts each occurrence once.
            for (size_t at = err.find("[frame]"); at != std::string::npos;
                 at = err.find("[frame]", at + 1)) {
                ++frames;
            }
            return frames >= 30;
        },
        kStartDeadline))
        << m_run->Stderr();
    EXPECT_EQ(m_run->Stderr().find("[box]"), std::string::npos) << m_run->Stderr();
    // Signal 0 only tests whether the process still exists.
    EXPECT_EQ(kill(static_cast<pid_t>(game->pid), 0), 0) << "the game has ended";
}

TEST_F(LauncherTest, StartGameWithTheGameMissingStillEnds) {
    Launch();
    Click(kStartGame.Centre());
    EXPECT_EQ(m_run->WaitForExit(), std::optional<int>(0)) << m_run->Stderr();
    // A missing game is reported on stderr, and the launcher still exits with 0.
    EXPECT_NE(m_run->Stderr().find("cannot start the game"), std::string::npos) << m_run->Stderr();
}

TEST_F(LauncherTest, WithoutADisplayItSaysSoAndFails) {
    LauncherRun::Options options;
    options.withDisplay = false;
    Launch(options);
    // Without a display the launcher must end by itself, with a nonzero code and a "no display"
    // message.
    const std::optional<int> code = m_run->WaitForExit();
    ASSERT_TRUE(code) << "still running without a display";
    EXPECT_NE(*code, 0);
    EXPECT_LT(*code, 128) << "ended by a signal";
    EXPECT_NE(m_run->Stderr().find("no display"), std::string::npos) << m_run->Stderr();
}

// The finished look: the key colour never shows, both texts are drawn and
// stay inside their boxes.
TEST_F(LauncherTest, PicturesAndTextsStayInTheirPlaces) {
    Launch();
    ExpectLooks({N, N, N}, "at start");
    std::optional<Screenshot> shot = m_run->Server().Shot();
    ASSERT_TRUE(shot);
    // With QV_LAUNCHER_SHOTS set, the screenshot is kept as launcher.png in that folder.
    if (const char* dir = std::getenv("QV_LAUNCHER_SHOTS"))
        shot->SavePng(std::string(dir) + "/launcher.png");
    // A pixel within 6 of the key colour in each of red, green and blue counts as keyed.
    auto near = [](Rgb c, Rgb k, int tolerance) {
        return std::abs(c.r - k.r) <= tolerance && std::abs(c.g - k.g) <= tolerance &&
               std::abs(c.b - k.b) <= tolerance;
    };
    int keyed = 0;
    // Scans the whole 570 by 510 window, in screen pixels via the window origin.
    for (int y = 0; y < 510; ++y) {
        for (int x = 0; x < 570; ++x) {
            keyed += near(shot->At(m_window.x + x, m_window.y + y), Rgb{3, 136, 207}, 6);
        }
    }
    EXPECT_EQ(keyed, 0) << "pixels of the key colour show";

    // White means all three channels at 235 or more.
    auto white = [&](int x, int y) {
        const Rgb c = shot->At(m_window.x + x, m_window.y + y);
        return c.r >= 235 && c.g >= 235 && c.b >= 235;
    };
    for (const Box& box : {kTitle, kAddress}) {
        int inside = 0, around = 0;
        // Scans the box plus an 8 pixel margin. White pixels inside count as text and any in the
        // margin as text spilling out; for kTitle the scan covers 516 by 53 pixels.
        for (int y = box.top - 8; y < box.top + box.height + 8; ++y) {
            for (int x = box.left - 8; x < box.left + box.width + 8; ++x) {
                const bool in = x >= box.left && x < box.left + box.width && y >= box.top &&
                                y < box.top + box.height;
                // Here the conditional operator yields an lvalue, so the increment goes to
                // whichever counter applies.
                if (white(x, y)) ++(in ? inside : around);
            }
        }
        // More than 300 white pixels inside means the text was actually drawn, not just a few
        // stray pixels.
        EXPECT_GT(inside, 300) << "text missing in the box at " << box.left << ", " << box.top;
        EXPECT_EQ(around, 0) << "text outside the box at " << box.left << ", " << box.top;
    }
}

}  // namespace
}  // namespace launcher_test
