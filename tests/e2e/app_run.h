#pragma once
// The real game played as a player would: injected mouse input under Xvfb,
// screenshots read for the texts the game draws with its fonts, and the sound
// output written by SDL's disk driver. Every step waits for the game (its next
// frames, then the screen or sound it expects) and fails at a deadline with a
// screenshot, however slow the machine.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_screen_text.h"
#include "harness.h"
#include "mouse_driver.h"

namespace e2e {

// A text that a screen shows (or no longer shows): font size, text and the
// centred point of its first glyph's top-left corner.
struct Text {
    int size;
    std::string text;
    int x;
    int y;
    bool shown = true;
};

inline Text Gone(Text text) {
    text.shown = false;
    return text;
}

// The loudest stretch of a sound file of the game folder, as the game's mixer
// plays it at full volume into each channel of its 44100 Hz output (linear
// steps between the file's samples); empty when the file cannot be read.
std::vector<float> SoundAsPlayed(const std::string& file);

// The sound output of a run through the disk driver: stereo float frames at
// the rate the game asks for.
class DiskAudio {
public:
    static constexpr int kRate = 44100;
    static constexpr std::size_t kBytesPerSecond = kRate * 2 * sizeof(float);

    DiskAudio();
    ~DiskAudio();
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    void AddTo(GameRun::Options& options) const;
    // Bytes written so far.
    std::size_t Mark() const;
    // The loudest sample written since the mark.
    float PeakSince(std::size_t mark) const;
    // The left channel written since the mark.
    std::vector<float> LeftSince(std::size_t mark) const;
    // Waits until `seconds` of sound have been written since the mark.
    bool WaitForSeconds(std::size_t mark, double seconds) const;
    // Waits until a sample louder than `level` has been written since the mark.
    bool WaitForSound(std::size_t mark, float level) const;
    // How loud `sound` (SoundAsPlayed) is in the left channel written between
    // the two marks, whatever else plays with it: the best, over every start,
    // of the output's projection on the sound; 1 where the sound was played
    // at full volume, near 0 where it was not.
    double LoudnessOf(const std::vector<float>& sound, std::size_t from, std::size_t to) const;
    // Waits until `sound` has been played at near full volume since the mark.
    bool WaitForPlayed(const std::vector<float>& sound, std::size_t mark) const;

private:
    std::string m_dir;
    std::string m_path;
};

class AppRun : public ::testing::Test {
protected:
    void SetUp() override;

    // Starts the game and waits until the world is loaded and the main menu up.
    void Start(GameRun::Options options = {});
    // Clicks at a centred point and waits until the game has taken the click,
    // then parks the cursor out of the way, so that it covers nothing the test
    // looks at, and waits until the game has drawn it there.
    void Click(int x, int y);
    // Saves the screen as it is now; the words for a failure message.
    std::string FailureShot(const std::string& name) const;

    // Waits until the screen shows every text as asked and returns that
    // screenshot, saved as app-<name>.png; at the deadline the test fails
    // with the share of each text that was seen.
    Image Expect(const std::string& name, const std::vector<Text>& texts);
    // Waits until the screen satisfies `ok`; a failure names `what`.
    Image ExpectScreen(const std::string& name, const std::function<bool(const Image&)>& ok,
                       const std::string& what, Millis timeout = kStepDeadline);
    // The screen as it is now, saved as app-<name>.png.
    Image Shot(const std::string& name);

    // The money that the playing screen's HUD shows, or -1 where it shows none.
    int Money(const Image& shot) const;
    // Waits until the HUD shows the money (true); a failure names `what`.
    bool ExpectMoney(const std::string& name, int money, const std::string& what);

    double Match(const Image& shot, const Text& text) const;
    bool Shows(const Image& shot, const Text& text) const;
    // Pixels that differ between two shots in the box of half-size r around
    // the centred point (x, y).
    int Differences(const Image& a, const Image& b, int x, int y, int r) const;

    std::unique_ptr<GameRun> m_run;
    std::unique_ptr<MouseDriver> m_mouse;
    ScreenText m_text;
    int m_left = 0;
    int m_top = 0;
};

}  // namespace e2e
