// The real game clicked through as a player would: injected mouse input under
// Xvfb, screenshots read for the texts the game draws with its fonts, and the
// sound output written by SDL's disk driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app_screen_text.h"
#include "harness.h"
#include "mouse_driver.h"

namespace {

using e2e::GameRun;
using e2e::Image;
using e2e::Millis;

constexpr double kShown = 0.97;

std::string ShotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(QV_GAME_DIR).parent_path() / "e2e-shots";
    std::filesystem::create_directories(dir);
    return (dir / ("app-" + name + ".png")).string();
}

class AppScreensTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_text.Load(QV_GAME_DIR)) << m_text.Error(); }

    // Starts the game and waits until the world is loaded and the main menu up.
    void Start(GameRun::Options options = {}) {
        m_run = std::make_unique<GameRun>(options);
        ASSERT_TRUE(m_run->Start()) << m_run->Error();
        auto window = m_run->WaitForWindow();
        ASSERT_TRUE(window) << m_run->Stderr();
        m_left = window->x;
        m_top = window->y;
        // The second frame loads the world; a few frames later the menu is up.
        auto deadline = std::chrono::steady_clock::now() + Millis(20000);
        while (e2e::FrameLines(m_run->Stderr()).size() < 8 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(Millis(20));
        }
        ASSERT_GE(e2e::FrameLines(m_run->Stderr()).size(), 8u) << m_run->Stderr();
        m_mouse = std::make_unique<e2e::MouseDriver>(m_run->Server()->Name());
        ASSERT_TRUE(m_mouse->Home());
    }

    // Clicks at a centred point, then parks the cursor out of the way so that
    // it covers nothing the test looks at, and lets a few frames pass.
    void Click(int x, int y) {
        ASSERT_TRUE(m_mouse->ClickAt(x, y));
        std::this_thread::sleep_for(Millis(150));
        ASSERT_TRUE(m_mouse->MoveTo(460, -360));
        std::this_thread::sleep_for(Millis(150));
    }

    Image Shot(const std::string& name) {
        std::optional<Image> shot = m_run->Screenshot(ShotPath(name));
        EXPECT_TRUE(shot);
        return shot ? *shot : Image();
    }

    double Match(const Image& shot, int size, const std::string& text, int x, int y) const {
        return m_text.Match(shot, m_left, m_top, size, text, x, y);
    }
    bool Shows(const Image& shot, int size, const std::string& text, int x, int y) const {
        return Match(shot, size, text, x, y) >= kShown;
    }

    // Pixels that differ between two shots in the box of half-size r around
    // the centred point (x, y).
    int Differences(const Image& a, const Image& b, int x, int y, int r) const {
        int count = 0;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const int sx = m_left + 512 + x + dx;
                const int sy = m_top + 384 - y + dy;
                if (a.At(sx, sy) != b.At(sx, sy)) ++count;
            }
        }
        return count;
    }

    std::unique_ptr<GameRun> m_run;
    std::unique_ptr<e2e::MouseDriver> m_mouse;
    e2e::ScreenText m_text;
    int m_left = 0;
    int m_top = 0;
};

// The sound output of a run through the disk driver: stereo float frames.
class DiskAudio {
public:
    DiskAudio() {
        char pattern[] = "/tmp/qv-app-audio-XXXXXX";
        if (mkdtemp(pattern)) m_dir = pattern;
        m_path = m_dir + "/output.raw";
    }
    ~DiskAudio() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    void AddTo(GameRun::Options& options) const {
        options.environment["SDL_AUDIODRIVER"] = "disk";
        options.environment["SDL_DISKAUDIOFILE"] = m_path;
    }
    // Bytes written so far.
    std::size_t Mark() const {
        std::error_code error;
        auto size = std::filesystem::file_size(m_path, error);
        return error ? 0 : size;
    }
    // The loudest sample written since the mark.
    float PeakSince(std::size_t mark) const {
        std::ifstream in(m_path, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(mark));
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        float peak = 0.0f;
        for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
            float sample;
            std::memcpy(&sample, &bytes[i], 4);
            peak = std::max(peak, std::fabs(sample));
        }
        return peak;
    }

private:
    std::string m_dir;
    std::string m_path;
};

constexpr float kSilence = 1e-3f;

TEST_F(AppScreensTest, MenusHelpMissionsAndPlayUntilQuit) {
    DiskAudio audio;
    GameRun::Options options;
    audio.AddTo(options);
    Start(options);

    // No saved game: continue does nothing, not even a sound.
    ASSERT_TRUE(m_mouse->MoveTo(0, -30));
    std::this_thread::sleep_for(Millis(200));
    const Image before = Shot("main-menu");
    std::size_t mark = audio.Mark();
    ASSERT_TRUE(m_mouse->Click());
    std::this_thread::sleep_for(Millis(500));
    const Image after = Shot("main-menu-continue-without-save");
    EXPECT_EQ(Differences(before, after, 0, 0, 380), 0) << "continue changed the screen";
    EXPECT_LT(audio.PeakSince(mark), kSilence) << "continue without a save made a sound";

    // Help: the click sound, the pages and BACK.
    mark = audio.Mark();
    Click(0, -160);
    std::this_thread::sleep_for(Millis(300));
    EXPECT_GT(audio.PeakSince(mark), 0.01f) << "no click sound";
    Image shot = Shot("help-page-1");
    EXPECT_TRUE(Shows(shot, 20, "BACK", -23, -193));
    EXPECT_TRUE(Shows(shot, 30, "Enemy", -30, 200));
    Click(290, 0);
    Click(290, 0);
    shot = Shot("help-page-3");
    EXPECT_TRUE(Shows(shot, 30, "Tower", -30, 200));
    EXPECT_TRUE(
        Shows(shot, 16, "Gun Tower:      Single attack, Lower range, Lower damage", -180, 130));
    Click(-290, 0);
    shot = Shot("help-page-2");
    EXPECT_TRUE(Shows(shot, 30, "Enemy", -30, 200));
    Click(0, -200);
    shot = Shot("help-back");
    EXPECT_FALSE(Shows(shot, 20, "BACK", -23, -193));

    // Mission selection: arrows, a locked mission, Back.
    Click(0, 100);
    shot = Shot("missions-1");
    EXPECT_TRUE(Shows(shot, 30, "Mission 1", -65, 300));
    EXPECT_TRUE(Shows(shot, 30, "Easy", -129, -288));
    EXPECT_TRUE(Shows(shot, 30, "Back", -330, -288));
    Click(400, 0);
    shot = Shot("missions-2-locked");
    EXPECT_TRUE(Shows(shot, 30, "Mission 2", -65, 300));
    EXPECT_TRUE(Shows(shot, 30, "Locked", -38, 0));
    EXPECT_FALSE(Shows(shot, 30, "Easy", -129, -288));
    Click(-100, -300);  // a locked mission does not start
    Click(-400, 0);
    shot = Shot("missions-1-again");
    EXPECT_TRUE(Shows(shot, 30, "Mission 1", -65, 300));
    EXPECT_FALSE(Shows(shot, 30, "Locked", -38, 0));
    Click(-300, -300);
    shot = Shot("missions-back");
    EXPECT_FALSE(Shows(shot, 30, "Back", -330, -288));

    // Easy on mission 1: the get-ready second, then play.
    Click(0, 100);
    Click(-100, -300);
    std::this_thread::sleep_for(Millis(1300));
    shot = Shot("playing");
    EXPECT_TRUE(Shows(shot, 20, "$ 300", -130, 360)) << Match(shot, 20, "$ 300", -130, 360);
    EXPECT_TRUE(Shows(shot, 20, "Wave: 1/20", 24, 360)) << Match(shot, 20, "Wave: 1/20", 24, 360);
    EXPECT_TRUE(Shows(shot, 20, "Lives:20", 220, 360)) << Match(shot, 20, "Lives:20", 220, 360);
    EXPECT_FALSE(Shows(shot, 20, "$ 301", -130, 360)) << "the text check tells digits apart";

    // Pause, double speed and sound switch their buttons and back.
    const struct {
        const char* name;
        int x;
    } toggles[] = {{"pause", -300}, {"speed", -250}, {"sound", -200}};
    Image last = shot;
    for (const auto& toggle : toggles) {
        Click(toggle.x, 350);
        const Image on = Shot(std::string("playing-") + toggle.name + "-on");
        EXPECT_GT(Differences(last, on, toggle.x, 350, 18), 40) << toggle.name;
        if (toggle.x == -200) {
            // Muted: the looping music stops and every request waits.
            std::this_thread::sleep_for(Millis(600));
            mark = audio.Mark();
            std::this_thread::sleep_for(Millis(500));
            EXPECT_LT(audio.PeakSince(mark), kSilence) << "sound while muted";
            mark = audio.Mark();
        }
        Click(toggle.x, 350);
        const Image off = Shot(std::string("playing-") + toggle.name + "-off");
        EXPECT_EQ(Differences(last, off, toggle.x, 350, 18), 0) << toggle.name;
        last = off;
    }
    std::this_thread::sleep_for(Millis(300));
    EXPECT_GT(audio.PeakSince(mark), 0.01f) << "the unmute did not start the music";

    // The in-game menu: Resume, Restart, Quit.
    Click(-350, 350);
    shot = Shot("playing-menu");
    EXPECT_TRUE(Shows(shot, 30, "Resume", -47, 53));
    EXPECT_TRUE(Shows(shot, 30, "Restart", -55, 3));
    EXPECT_TRUE(Shows(shot, 30, "Quit", -30, -47));
    Click(0, 50);
    shot = Shot("playing-resumed");
    EXPECT_FALSE(Shows(shot, 30, "Resume", -47, 53));
    Click(-350, 350);
    Click(0, 0);
    shot = Shot("playing-restarted");
    EXPECT_FALSE(Shows(shot, 30, "Restart", -55, 3));
    EXPECT_TRUE(Shows(shot, 20, "Wave: 1/20", 24, 360));
    Click(-350, 350);
    Click(0, -55);
    shot = Shot("quit-to-main-menu");
    EXPECT_FALSE(Shows(shot, 20, "Lives:20", 220, 360));
    EXPECT_FALSE(Shows(shot, 30, "Quit", -30, -47));

    // The main menu's quit ends the process with 0.
    Click(0, -300);
    std::optional<int> code = m_run->WaitForExit();
    ASSERT_TRUE(code) << "the game did not end\n" << m_run->Stderr();
    EXPECT_EQ(*code, 0) << m_run->Stderr();
}

TEST_F(AppScreensTest, ContinueRestoresTheSavedGame) {
    Start();
    // Mission 1 saved before its second wave: a tower and a damaged stone.
    std::ofstream(m_run->Folder() + "/savetowerdata", std::ios::binary)
        << "0\n2\n0\n450\n17\n1\n1\n1\n0\n2\n251\n900.000000\n-100.000000\n-50.000000\n";
    Click(0, -30);
    std::this_thread::sleep_for(Millis(1300));
    Click(-300, 350);  // pause, so that the wave does not move on
    const Image shot = Shot("continued");
    EXPECT_TRUE(Shows(shot, 20, "$ 450", -130, 360)) << Match(shot, 20, "$ 450", -130, 360);
    EXPECT_TRUE(Shows(shot, 20, "Wave: 2/20", 24, 360));
    EXPECT_TRUE(Shows(shot, 20, "Lives:17", 220, 360));
    ASSERT_TRUE(m_run->CloseWindow());
    std::optional<int> code = m_run->WaitForExit();
    ASSERT_TRUE(code) << m_run->Stderr();
    EXPECT_EQ(*code, 0) << m_run->Stderr();
}

}  // namespace
