// The game's message boxes really shown on the X server. A quit signal while
// one waits for its answer: the box goes with its process, and the game ends
// as the box's own answer would have ended it, within a deadline, writing
// nothing and leaving no process of its own behind. Whatever else ends the
// game takes its box along too. A box after an answered one waits for its
// own answer, and a box that cannot be shown is said to be so.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app_run.h"
#include "harness.h"

namespace {

namespace fs = std::filesystem;

using e2e::GameRun;
using e2e::Image;
using e2e::Millis;
using qvtest::OrphanCatch;

// The captions the boxes carry, as the game's message says them.
const char kFilesCaption[] = "Quorvane - game files missing";
const char kErrorReportCaption[] = "程序错误";
const char kModeCaption[] = "Error";
const char kSoundCaption[] = "提示";

// A player's start: the boxes are shown and wait for their answers.
GameRun::Options Attended(GameRun::Options options = {}) {
    options.environment["QUORVANE_UNATTENDED"] = std::nullopt;
    options.environment["QUORVANE_BOX_ANSWER"] = std::nullopt;
    return options;
}

std::optional<e2e::WindowInfo> TopLevelTitled(const GameRun& run, const std::string& title) {
    for (const e2e::WindowInfo& window : run.TopLevelWindows()) {
        if (window.title == title && window.mapped) return window;
    }
    return std::nullopt;
}

// The box is mapped and has drawn itself: its part of the screen is not one
// colour (the text and the buttons are on it).
bool BoxDrawn(const GameRun& run, const std::string& caption) {
    const std::optional<e2e::WindowInfo> box = TopLevelTitled(run, caption);
    const std::optional<Image> shot = run.Screenshot();
    if (!box || !shot) return false;
    const int left = std::max(box->x, 0);
    const int top = std::max(box->y, 0);
    const int width = std::min(box->x + box->width, shot->Width()) - left;
    const int height = std::min(box->y + box->height, shot->Height()) - top;
    return width > 0 && height > 0 &&
           !shot->IsUniform(left, top, width, height, shot->At(left, top));
}

::testing::AssertionResult WaitForBox(GameRun& run, const std::string& caption) {
    if (!run.WaitForStderr("[box] " + caption + ": ", e2e::kStartDeadline)) {
        return ::testing::AssertionFailure() << "the game wrote no box\n" << run.Stderr();
    }
    if (!e2e::WaitUntil([&] { return BoxDrawn(run, caption); })) {
        const std::string shot = e2e::ShotPath("box-not-shown");
        run.Screenshot(shot);
        return ::testing::AssertionFailure()
               << "no box \"" << caption << "\" on the screen, see " << shot << "\n"
               << run.Stderr();
    }
    return ::testing::AssertionSuccess();
}

bool Ignores(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigIgn:", 0) == 0) {
            const unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
            return (mask >> (signal - 1) & 1) != 0;
        }
    }
    return false;
}

std::string Listed(const std::vector<pid_t>& pids) {
    std::ostringstream text;
    for (pid_t pid : pids) {
        std::ifstream command("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        std::getline(command, name);
        text << " " << pid << " (" << name << ")";
    }
    return text.str();
}

// The game has ended by itself with `code`, its box gone from the screen and
// no process of its own left.
void ExpectEndedWithItsBox(GameRun& run, const OrphanCatch& orphans, int code,
                           const std::string& caption) {
    const std::optional<int> exit = run.WaitForExit();
    ASSERT_TRUE(exit) << "the game has not ended after the signal\n" << run.Stderr();
    EXPECT_EQ(run.EndingSignal(), 0) << "ended by a signal, not by itself";
    EXPECT_EQ(*exit, code) << run.Stderr();
    const std::vector<pid_t> left = orphans.LeftBehind();
    EXPECT_TRUE(left.empty()) << "processes left behind:" << Listed(left);
    // The X server takes a window down once its process has gone.
    EXPECT_TRUE(e2e::WaitUntil([&] { return !TopLevelTitled(run, caption); }))
        << "the box stays on the screen";
}

// The box has the input focus, as a desktop gives it to a new window, and
// the player presses Return: its default button.
bool PressReturnOn(GameRun& run, const e2e::WindowInfo& box) {
    e2e::XServer* server = run.Server();
    return server->Focus(box.id) && server->Key(XK_Return, true) && server->Key(XK_Return, false);
}

// The fixture ends the game before what it left behind is ended.
class BoxSignalTest : public ::testing::Test {
protected:
    void Start(const GameRun::Options& options) {
        m_run = std::make_unique<GameRun>(options);
        ASSERT_TRUE(m_run->Start()) << m_run->Error();
        m_orphans.Baseline();
    }

    OrphanCatch m_orphans;
    std::unique_ptr<GameRun> m_run;
};

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

class QuitSignalWhileTheFilesBoxWaits : public BoxSignalTest,
                                        public ::testing::WithParamInterface<SignalCase> {};

// Started from another folder the game finds none of its files, says so in
// its box and ends with 1 once the box is answered: the signal answers it.
TEST_P(QuitSignalWhileTheFilesBoxWaits, EndsTheGameWithOneAndTakesTheBoxAlong) {
    GameRun::Options options = Attended();
    options.startElsewhere = true;
    Start(options);
    ASSERT_TRUE(WaitForBox(*m_run, kFilesCaption));
    ASSERT_TRUE(m_run->Signal(GetParam().signal));
    ExpectEndedWithItsBox(*m_run, m_orphans, 1, kFilesCaption);
    EXPECT_TRUE(fs::is_empty(m_run->WorkingFolder())) << "the game wrote into the folder";
}

INSTANTIATE_TEST_SUITE_P(Box, QuitSignalWhileTheFilesBoxWaits,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM},
                                           SignalCase{"SIGINT", SIGINT},
                                           SignalCase{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hang-up that the starter ignores stays ignored while the box waits (the
// kernel then drops it); SIGTERM still ends the game.
TEST_F(BoxSignalTest, AHangUpTheStarterIgnoresStaysIgnoredWhileTheBoxWaits) {
    GameRun::Options options = Attended();
    options.startElsewhere = true;
    options.ignoredSignals = {SIGHUP};
    Start(options);
    ASSERT_TRUE(WaitForBox(*m_run, kFilesCaption));
    EXPECT_TRUE(Ignores(m_run->Pid(), SIGHUP));
    ASSERT_TRUE(m_run->Signal(SIGHUP));
    EXPECT_TRUE(m_run->Running());
    EXPECT_TRUE(TopLevelTitled(*m_run, kFilesCaption));
    ASSERT_TRUE(m_run->Signal(SIGTERM));
    ExpectEndedWithItsBox(*m_run, m_orphans, 1, kFilesCaption);
}

// Full screen asked for on a screen without the mode: the box that says the
// game goes on in a window waits before the window exists. Its OK goes on,
// and the signal then ends the game as it ends it anywhere, with 0.
TEST_F(BoxSignalTest, ABoxBeforeTheWindowGoesOnAndTheSignalThenEndsTheGame) {
    GameRun::Options options = Attended();  // 1280 x 1024 has no 1024 x 768 mode
    options.screenTxt = "1\n";
    Start(options);
    ASSERT_TRUE(WaitForBox(*m_run, kModeCaption));
    ASSERT_TRUE(m_run->Signal(SIGTERM));
    ExpectEndedWithItsBox(*m_run, m_orphans, 0, kModeCaption);
    EXPECT_NE(m_run->Stderr().find("[run] window 1024x768 windowed"), std::string::npos)
        << m_run->Stderr();
}

// A signal that ends the game at once, which the box watch does not take:
// sent to the game alone, or to its process group as a terminal sends Ctrl-\.
struct EndingCase {
    const char* name;
    int signal;
    bool toTheGroup;
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class AnEndingSignalWhileTheFilesBoxWaits : public BoxSignalTest,
                                            public ::testing::WithParamInterface<EndingCase> {};

// The game ends by the signal; its box and the box's process go with it.
TEST_P(AnEndingSignalWhileTheFilesBoxWaits, TakesTheBoxAndEveryProcessOfTheGameAlong) {
    const EndingCase& c = GetParam();
    GameRun::Options options = Attended();
    options.startElsewhere = true;
    options.ownProcessGroup = true;
    Start(options);
    ASSERT_TRUE(WaitForBox(*m_run, kFilesCaption));
    ASSERT_TRUE(c.toTheGroup ? m_run->SignalGroup(c.signal) : m_run->Signal(c.signal));
    ASSERT_TRUE(m_run->WaitForExit()) << "the game has not ended after the signal";
    EXPECT_EQ(m_run->EndingSignal(), c.signal);
    // The box's process has ended after the game: a child of the test now.
    EXPECT_TRUE(e2e::WaitUntil([&] { return m_orphans.LeftRunning().empty(); }))
        << "processes left running:" << Listed(m_orphans.LeftRunning());
    EXPECT_TRUE(e2e::WaitUntil([&] { return !TopLevelTitled(*m_run, kFilesCaption); }))
        << "the box stays on the screen";
}

INSTANTIATE_TEST_SUITE_P(Box, AnEndingSignalWhileTheFilesBoxWaits,
                         ::testing::Values(EndingCase{"SIGKILL", SIGKILL, false},
                                           EndingCase{"SIGQUIT", SIGQUIT, false},
                                           EndingCase{"SIGUSR1", SIGUSR1, false},
                                           EndingCase{"SIGQUIT_to_the_group", SIGQUIT, true},
                                           EndingCase{"SIGKILL_to_the_group", SIGKILL, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two sound files missing at loading: a box for each, one after the other.
// The first answered with Return, the second is shown and waits for its own
// answer, in a process of its own; a quit signal then answers it.
TEST_F(BoxSignalTest, TheBoxAfterAnAnsweredOneWaitsForItsOwnAnswer) {
    GameRun::Options options = Attended();
    options.missingFiles = {"sound_click_1.wav", "sound_click_2.wav"};
    Start(options);
    ASSERT_TRUE(WaitForBox(*m_run, kSoundCaption));
    const std::vector<pid_t> firstProcess = qvtest::ChildrenOf(m_run->Pid());
    ASSERT_EQ(firstProcess.size(), 1u) << "the box's process:" << Listed(firstProcess);
    const std::optional<e2e::WindowInfo> first = TopLevelTitled(*m_run, kSoundCaption);
    ASSERT_TRUE(first);
    ASSERT_TRUE(PressReturnOn(*m_run, *first));

    const auto secondBoxWaits = [&] {
        const std::vector<pid_t> boxProcess = qvtest::ChildrenOf(m_run->Pid());
        return boxProcess.size() == 1 && boxProcess[0] != firstProcess[0] &&
               BoxDrawn(*m_run, kSoundCaption);
    };
    EXPECT_TRUE(e2e::WaitUntil(secondBoxWaits))
        << "no second box waits; the game's processes:" << Listed(qvtest::ChildrenOf(m_run->Pid()))
        << "\n"
        << m_run->Stderr();
    EXPECT_TRUE(m_run->Running());
    ASSERT_TRUE(m_run->Signal(SIGTERM));
    ExpectEndedWithItsBox(*m_run, m_orphans, 0, kSoundCaption);
}

// An X server with none of the fonts a box is drawn with, only its own
// built-in ones: the game-files box cannot be shown, and the line after its
// box line says so. The game still ends with 1.
TEST_F(BoxSignalTest, ABoxThatCannotBeShownIsSaidToBeNotShown) {
    GameRun::Options options = Attended();
    options.startElsewhere = true;
    options.serverArguments = {"-fp", "built-ins"};
    Start(options);
    const std::optional<int> exit = m_run->WaitForExit(e2e::kStartDeadline);
    ASSERT_TRUE(exit) << "the game waits\n" << m_run->Stderr();
    EXPECT_EQ(*exit, 1) << m_run->Stderr();
    const std::string err = m_run->Stderr();
    const std::size_t box = err.find(std::string("[box] ") + kFilesCaption + ": ");
    ASSERT_NE(box, std::string::npos) << err;
    // The box's text ends with its last sentence; the line comes right after.
    const std::size_t said = err.find("please reinstall the game.\nbox not shown: ", box);
    EXPECT_NE(said, std::string::npos) << err;
    EXPECT_EQ(err.find("box not shown"), err.rfind("box not shown")) << "said more than once\n"
                                                                     << err;
}

// The error report (Abort, Retry, Ignore) of music that cannot start waits
// in the middle of play: the signal takes the box's default, Ignore, and then
// ends the game as it ends it in play, with 0 and no save written.
class QuitSignalWhileTheErrorReportWaits : public e2e::AppRun {
protected:
    void TearDown() override { m_run.reset(); }

    OrphanCatch m_orphans;
};

TEST_F(QuitSignalWhileTheErrorReportWaits, IgnoresTheReportAndEndsTheGameWithZero) {
    GameRun::Options options = Attended();
    options.missingFiles = {"backmusic0.mp3"};
    Start(options);
    m_orphans.Baseline();
    Click(0, 100);
    Expect("box-signal-missions", {{30, "Mission 1", -65, 300}});
    // Normal adds the MP3 track, whose file is missing.
    ASSERT_TRUE(m_mouse->ClickAt(100, -300));
    ASSERT_TRUE(WaitForBox(*m_run, kErrorReportCaption));
    ASSERT_TRUE(m_run->Signal(SIGHUP));
    ExpectEndedWithItsBox(*m_run, m_orphans, 0, kErrorReportCaption);
    for (const char* save : {"savetowerdata", "savecompletedleveldatapack_1"}) {
        EXPECT_FALSE(fs::exists(m_run->Folder() + "/" + save)) << save;
    }
}

}  // namespace
