#include "app_run.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace e2e {
namespace {

// The share of a text's glyph pixels that must be seen for it to count.
constexpr double kShown = 0.97;

// Where the cursor waits between clicks: a corner of the client area that no
// text the tests read lies under.
constexpr int kParkX = 460;
constexpr int kParkY = -360;

std::vector<char> BytesSince(const std::string& path, std::size_t mark) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(mark));
    return std::vector<char>((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
}

}  // namespace

DiskAudio::DiskAudio() {
    char pattern[] = "/tmp/qv-app-audio-XXXXXX";
    if (mkdtemp(pattern)) m_dir = pattern;
    m_path = m_dir + "/output.raw";
}

DiskAudio::~DiskAudio() {
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

void DiskAudio::AddTo(GameRun::Options& options) const {
    options.environment["SDL_AUDIODRIVER"] = "disk";
    options.environment["SDL_DISKAUDIOFILE"] = m_path;
}

std::size_t DiskAudio::Mark() const {
    std::error_code error;
    auto size = std::filesystem::file_size(m_path, error);
    // Whole stereo frames only, so that a mark never splits a sample.
    return error ? 0 : size - size % (2 * sizeof(float));
}

float DiskAudio::PeakSince(std::size_t mark) const {
    const std::vector<char> bytes = BytesSince(m_path, mark);
    float peak = 0.0f;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        float sample;
        std::memcpy(&sample, &bytes[i], 4);
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

std::vector<float> DiskAudio::LeftSince(std::size_t mark) const {
    const std::vector<char> bytes = BytesSince(m_path, mark);
    std::vector<float> left;
    left.reserve(bytes.size() / 8);
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        float sample;
        std::memcpy(&sample, &bytes[i], 4);
        left.push_back(sample);
    }
    return left;
}

bool DiskAudio::WaitForSeconds(std::size_t mark, double seconds) const {
    const auto bytes = static_cast<std::size_t>(seconds * kBytesPerSecond);
    return WaitUntil([&] { return Mark() >= mark + bytes; }, kStepDeadline, Millis(10));
}

bool DiskAudio::WaitForSound(std::size_t mark, float level) const {
    return WaitUntil([&] { return PeakSince(mark) > level; }, kStepDeadline, Millis(20));
}

void AppRun::SetUp() {
    ASSERT_TRUE(m_text.Load(QV_GAME_DIR)) << m_text.Error();
}

void AppRun::Start(GameRun::Options options) {
    m_run = std::make_unique<GameRun>(options);
    ASSERT_TRUE(m_run->Start()) << m_run->Error();
    auto window = m_run->WaitForWindow();
    ASSERT_TRUE(window) << m_run->Stderr();
    m_left = window->x;
    m_top = window->y;
    // The second frame loads the world; a few frames later the menu is up.
    ASSERT_TRUE(m_run->WaitForFrameCount(8)) << FailureShot("start") << m_run->Stderr();
    m_mouse = std::make_unique<MouseDriver>(m_run->Server()->Name());
    // The first motions may come before the window has the pointer and be
    // lost; homing again is harmless, until the game draws its cursor in the
    // corner (it starts in the middle, and the main menu is a still picture).
    std::optional<Image> middle = m_run->Screenshot();
    ASSERT_TRUE(middle);
    const bool homed = WaitUntil([&] {
        if (!m_mouse->Home() || !m_run->WaitUntilInputShows()) return false;
        std::optional<Image> shot = m_run->Screenshot();
        return shot && Differences(*middle, *shot, -512 + 16, 384 - 16, 15) > 0;
    });
    ASSERT_TRUE(homed) << FailureShot("home") << m_run->Stderr();
}

void AppRun::Click(int x, int y) {
    ASSERT_TRUE(m_mouse->ClickAt(x, y));
    // A park in the same poll as the click would move the click.
    ASSERT_TRUE(m_run->WaitUntilInputShows()) << FailureShot("click") << m_run->Stderr();
    ASSERT_TRUE(m_mouse->MoveTo(kParkX, kParkY));
    // The cursor drawn over a text would read as the text gone.
    ASSERT_TRUE(m_run->WaitUntilInputShows()) << FailureShot("park") << m_run->Stderr();
}

std::string AppRun::FailureShot(const std::string& name) const {
    const std::string path = ShotPath("app-" + name + "-failed");
    m_run->Screenshot(path);
    return "screenshot " + path + "\n";
}

Image AppRun::Expect(const std::string& name, const std::vector<Text>& texts) {
    auto matches = [&](const Image& shot) {
        return std::all_of(texts.begin(), texts.end(),
                           [&](const Text& t) { return Shows(shot, t) == t.shown; });
    };
    Image shot;
    const bool seen = m_run->WaitForScreen(matches, &shot);
    const std::string path = ShotPath("app-" + name);
    if (!seen || KeepEveryShot()) shot.SavePng(path);
    if (!seen) {
        std::string report;
        for (const Text& t : texts) {
            report += "  \"" + t.text + "\" " + (t.shown ? "shown" : "gone") + ": seen " +
                      std::to_string(Match(shot, t)) + "\n";
        }
        ADD_FAILURE() << "screen " << name << " not reached, see " << path << "\n" << report;
    }
    return shot;
}

Image AppRun::ExpectScreen(const std::string& name, const std::function<bool(const Image&)>& ok,
                           const std::string& what) {
    Image shot;
    const bool seen = m_run->WaitForScreen(ok, &shot);
    const std::string path = ShotPath("app-" + name);
    if (!seen || KeepEveryShot()) shot.SavePng(path);
    EXPECT_TRUE(seen) << what << ", see " << path;
    return shot;
}

Image AppRun::Shot(const std::string& name) {
    std::optional<Image> shot = m_run->Screenshot(KeepEveryShot() ? ShotPath("app-" + name) : "");
    EXPECT_TRUE(shot);
    return shot ? *shot : Image();
}

double AppRun::Match(const Image& shot, const Text& text) const {
    return m_text.Match(shot, m_left, m_top, text.size, text.text, text.x, text.y);
}

bool AppRun::Shows(const Image& shot, const Text& text) const {
    return Match(shot, text) >= kShown;
}

int AppRun::Differences(const Image& a, const Image& b, int x, int y, int r) const {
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

}  // namespace e2e
