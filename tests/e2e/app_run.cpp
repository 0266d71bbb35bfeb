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

// Near full volume, give or take what the music playing along adds or takes.
constexpr double kPlayedLoudness = 0.75;

// The stretch of a sound that LoudnessOf looks for: long enough to tell the
// sound from music, short enough to search a second of output quickly.
constexpr std::size_t kSignatureSamples = 8192;

std::uint32_t Le32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

std::vector<float> SoundAsPlayed(const std::string& file) {
    std::ifstream in(std::string(QV_GAME_DIR) + "/" + file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    // A RIFF file of 16-bit mono samples: the "fmt " chunk, then "data".
    std::uint32_t rate = 0;
    std::vector<float> source;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(&bytes[at], 4);
        const std::uint32_t size = Le32(bytes, at + 4);
        if (at + 8 + size > bytes.size()) break;
        if (id == "fmt " && size >= 16) {
            const int channels = static_cast<unsigned char>(bytes[at + 10]);
            const int bits = static_cast<unsigned char>(bytes[at + 22]);
            if (channels != 1 || bits != 16) return {};
            rate = Le32(bytes, at + 12);
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                std::int16_t sample;
                std::memcpy(&sample, &bytes[at + 8 + i], 2);
                source.push_back(sample / 32768.0f);
            }
        }
        at += 8 + size + (size & 1);
    }
    if (rate == 0 || source.size() < 2) return {};
    std::vector<float> played;
    const double step = static_cast<double>(rate) / DiskAudio::kRate;
    for (double phase = 0; phase + 1 < source.size(); phase += step) {
        const auto index = static_cast<std::size_t>(phase);
        const float t = static_cast<float>(phase - index);
        played.push_back(source[index] + (source[index + 1] - source[index]) * t);
    }
    if (played.size() <= kSignatureSamples) return played;
    std::size_t loudest = 0;
    double best = -1;
    for (std::size_t start = 0; start + kSignatureSamples <= played.size(); start += 256) {
        double energy = 0;
        for (std::size_t i = 0; i < kSignatureSamples; ++i) {
            energy += played[start + i] * played[start + i];
        }
        if (energy > best) {
            best = energy;
            loudest = start;
        }
    }
    return std::vector<float>(played.begin() + loudest,
                              played.begin() + loudest + kSignatureSamples);
}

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

double DiskAudio::LoudnessOf(const std::vector<float>& sound, std::size_t from,
                             std::size_t to) const {
    std::vector<float> left = LeftSince(from);
    left.resize(std::min(left.size(), (to - std::min(to, from)) / (2 * sizeof(float))));
    double energy = 0;
    for (float s : sound) energy += static_cast<double>(s) * s;
    if (energy == 0 || left.size() < sound.size()) return 0;
    double best = 0;
    // Four sums side by side keep the multiplications flowing.
    const std::size_t n = sound.size() - sound.size() % 4;
    for (std::size_t start = 0; start + sound.size() <= left.size(); ++start) {
        const float* out = &left[start];
        float sums[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < n; i += 4) {
            for (int k = 0; k < 4; ++k) sums[k] += out[i + k] * sound[i + k];
        }
        best = std::max(best, (sums[0] + sums[1] + sums[2] + sums[3]) / energy);
    }
    return best;
}

bool DiskAudio::WaitForPlayed(const std::vector<float>& sound, std::size_t mark) const {
    // Each look searches only the output that is new since the last one (and
    // the overlap a sound that straddles the two needs).
    const std::size_t overlap = sound.size() * 2 * sizeof(float);
    std::size_t from = mark;
    return WaitUntil(
        [&] {
            const std::size_t to = Mark();
            const bool played = LoudnessOf(sound, from, to) > kPlayedLoudness;
            from = std::max(mark, to > overlap ? to - overlap : 0);
            return played;
        },
        kStepDeadline, Millis(100));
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
                           const std::string& what, Millis timeout) {
    Image shot;
    const bool seen = m_run->WaitForScreen(ok, &shot, timeout);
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

int AppRun::Money(const Image& shot) const {
    // "$ %d" in the 20-pixel font, from (-130, 360): the digits start two
    // glyphs on.
    if (!Shows(shot, {20, "$", -130, 360})) return -1;
    const std::string digits =
        m_text.Read(shot, m_left, m_top, 20, "0123456789", -130 + 2 * 14, 360);
    return digits.empty() || digits.size() > 9 ? -1 : std::stoi(digits);
}

bool AppRun::ExpectMoney(const std::string& name, int money, const std::string& what) {
    Image shot;
    const bool seen =
        m_run->WaitForScreen([&](const Image& s) { return Money(s) == money; }, &shot);
    const std::string path = ShotPath("app-" + name);
    if (!seen || KeepEveryShot()) shot.SavePng(path);
    EXPECT_TRUE(seen) << what << ": the HUD shows " << Money(shot) << ", not " << money << ", see "
                      << path;
    return seen;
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
