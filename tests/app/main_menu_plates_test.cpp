// The main menu as a player knows it: four plates, top to bottom New Game,
// Continue, Help and Quit, each showing its word and doing what it says when
// clicked. The words are read from the painted screen letter for letter:
// each plate's lettering against its word alone rendered here in the same
// font, so that a fault in the table that both the picture and the click
// boxes read still shows, down to a letter's case or a mark.
#include <GL/gl.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"

namespace apptest {
namespace {

// A picture of one channel, rows from the top.
struct Grey {
    int width = 0, height = 0;
    std::vector<float> values;
    float At(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

// Halves a picture in both directions (each value the mean of four): the
// search below then weighs a quarter of the pixels, and the lettering's
// edges still tell the words apart.
Grey Halved(const Grey& full) {
    Grey half;
    half.width = full.width / 2;
    half.height = full.height / 2;
    half.values.resize(static_cast<size_t>(half.width) * half.height);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            half.values[static_cast<size_t>(y) * half.width + x] =
                (full.At(2 * x, 2 * y) + full.At(2 * x + 1, 2 * y) + full.At(2 * x, 2 * y + 1) +
                 full.At(2 * x + 1, 2 * y + 1)) /
                4.0f;
        }
    }
    return half;
}

// The screen as drawn: the brightness of every pixel, rows from the top.
Grey ReadScreen() {
    std::vector<unsigned char> rgba(static_cast<size_t>(qvtest::kScreenWidth) *
                                    qvtest::kScreenHeight * 4);
    glReadPixels(0, 0, qvtest::kScreenWidth, qvtest::kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    Grey screen;
    screen.width = qvtest::kScreenWidth;
    screen.height = qvtest::kScreenHeight;
    screen.values.resize(static_cast<size_t>(screen.width) * screen.height);
    for (int y = 0; y < screen.height; ++y) {
        const unsigned char* row =
            &rgba[static_cast<size_t>(screen.height - 1 - y) * screen.width * 4];
        for (int x = 0; x < screen.width; ++x) {
            const unsigned char* p = row + 4 * x;
            screen.values[static_cast<size_t>(y) * screen.width + x] =
                0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        }
    }
    return screen;
}

// The plates' lettering: DejaVu Sans Bold at 40 pixels, smoothed in grey,
// hinted slightly and placed unrounded, filled in cream over a dark outline
// on dark slate. A pixel of the screen brighter than this is the letters'
// fill; the outline, the slate and the fill's smoothed edge where it covers
// less than about two thirds of the pixel are darker.
constexpr float kFillBrightness = 150.0f;
// Clear ground left around the word's fill, wide enough to hold a mark or a
// letter the plate shows beside the word.
constexpr int kMargin = 12;

// The word's fill alone in the plates' lettering, as coverage from 0 to 1,
// offset right and down by a fraction of a pixel: whatever the word, the
// pen starts kMargin pixels in and the capitals' tops lie kMargin pixels
// down, and the picture is as wide as the word advances.
Grey WordFill(const std::string& word, double dx, double dy) {
    constexpr int kWidth = 480, kHeight = 120;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 40);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t capital, ink;
    cairo_text_extents(cr, "H", &capital);
    cairo_text_extents(cr, word.c_str(), &ink);
    const double capitalHeight = -capital.y_bearing;
    cairo_move_to(cr, kMargin + dx, kMargin + capitalHeight + dy);
    cairo_text_path(cr, word.c_str());
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Grey out;
    out.width = std::min(kWidth, static_cast<int>(std::ceil(ink.x_advance)) + 2 * kMargin + 1);
    out.height = static_cast<int>(std::ceil(capitalHeight + font.descent)) + 2 * kMargin + 1;
    out.values.resize(static_cast<size_t>(out.width) * out.height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            out.values[static_cast<size_t>(y) * out.width + x] = data[y * stride + x] / 255.0f;
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

// How well the word's lettering lines up with the screen's brightness with
// its top-left corner at (left, top): their correlation, from -1 to 1.
double Correlation(const Grey& screen, const Grey& word, int left, int top) {
    const double n = static_cast<double>(word.values.size());
    double sumS = 0, sumSS = 0, sumSW = 0, sumW = 0, sumWW = 0;
    for (int y = 0; y < word.height; ++y) {
        for (int x = 0; x < word.width; ++x) {
            const double s = screen.At(left + x, top + y), w = word.At(x, y);
            sumS += s;
            sumSS += s * s;
            sumW += w;
            sumWW += w * w;
            sumSW += s * w;
        }
    }
    const double cov = sumSW - sumS * sumW / n;
    const double varS = sumSS - sumS * sumS / n, varW = sumWW - sumW * sumW / n;
    return varS > 0 && varW > 0 ? cov / std::sqrt(varS * varW) : 0.0;
}

// Where the word's picture lines up best with the band of the screen that
// holds a plate: across the menu's middle, within 50 pixels above or below
// the point clicked (centred coordinates, y up). Both pictures halved, and
// so is the top-left corner returned.
struct Corner {
    int left = 0, top = 0;
};
Corner BestMatch(const Grey& halfScreen, const Grey& halfWord, float clickY) {
    const int centreRow = (qvtest::kScreenHeight / 2 - static_cast<int>(clickY)) / 2;
    const int firstColumn = (qvtest::kScreenWidth / 2 - 260) / 2;
    const int lastColumn = (qvtest::kScreenWidth / 2 + 280) / 2 - halfWord.width;
    double best = -2.0;
    Corner corner;
    for (int top = centreRow - 25 - halfWord.height / 2;
         top <= centreRow + 25 - halfWord.height / 2; ++top) {
        for (int left = firstColumn; left <= lastColumn; ++left) {
            const double match = Correlation(halfScreen, halfWord, left, top);
            if (match > best) {
                best = match;
                corner = {left, top};
            }
        }
    }
    return corner;
}

// The pixels where the screen, with the fill's top-left corner at (left,
// top), contradicts the fill: those it covers all but a tenth of that are
// not bright, and those it covers a tenth at most that are. The pixels of
// the fill's smoothed edge in between count for nothing, so that the word
// itself leaves none; counting stops at `enough`.
int WrongPixels(const Grey& screen, const Grey& fill, int left, int top, int enough) {
    constexpr float kSure = 0.1f;
    int wrong = 0;
    for (int y = 0; y < fill.height && wrong < enough; ++y) {
        for (int x = 0; x < fill.width; ++x) {
            const bool bright = screen.At(left + x, top + y) > kFillBrightness;
            const float covered = fill.At(x, y);
            wrong += (bright && covered <= kSure) || (!bright && covered >= 1.0f - kSure);
        }
    }
    return wrong;
}

// The fewest wrong pixels of the word on the plate at `clickY`, wherever its
// fill sits within a few pixels of its best match, to a quarter of a pixel.
int FewestWrongPixels(const Grey& screen, const Grey& halfScreen, const std::string& word,
                      float clickY) {
    const Corner match = BestMatch(halfScreen, Halved(WordFill(word, 0.0, 0.0)), clickY);
    constexpr int kReach = 3;
    int fewest = std::numeric_limits<int>::max();
    for (int quarterDown = 0; quarterDown < 4; ++quarterDown) {
        for (int quarterRight = 0; quarterRight < 4; ++quarterRight) {
            const Grey fill = WordFill(word, quarterRight / 4.0, quarterDown / 4.0);
            for (int top = 2 * match.top - kReach; top <= 2 * match.top + kReach; ++top) {
                for (int left = 2 * match.left - kReach; left <= 2 * match.left + kReach; ++left) {
                    fewest = std::min(fewest, WrongPixels(screen, fill, left, top, fewest));
                }
            }
        }
    }
    return fewest;
}

// The nearest wrong spellings of a word: each letter's case changed, each
// small vowel given an acute accent, each letter or space left out, a full
// stop added after it.
std::vector<std::string> NearMisses(const std::string& word) {
    const std::pair<char, const char*> accented[] = {
        {'a', "\u00e1"}, {'e', "\u00e9"}, {'i', "\u00ed"}, {'o', "\u00f3"}, {'u', "\u00fa"}};
    std::vector<std::string> misses;
    for (size_t i = 0; i < word.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (std::isalpha(c)) {
            std::string changed = word;
            changed[i] = static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c));
            misses.push_back(changed);
        }
        for (const auto& [vowel, withAccent] : accented) {
            if (word[i] == vowel)
                misses.push_back(word.substr(0, i) + withAccent + word.substr(i + 1));
        }
        std::string shorter = word;
        shorter.erase(i, 1);
        misses.push_back(shorter);
    }
    misses.push_back(word + ".");
    return misses;
}

// A plate shows its word when at most this many pixels contradict it. The
// word itself, in the plates' lettering, leaves none. Of its nearest wrong
// spellings an accent on a vowel leaves the fewest, about 20 (the accent
// where the letter had none, or in place of the i's dot); a full stop added
// about 40, a changed case or a left-out letter far more. The test shows on
// the screen as drawn that every one of them lies beyond the bound.
constexpr int kMostWrongPixels = 10;

class MainMenuPlatesTest : public AppTest {
protected:
    void TearDown() override {
        if (m_app) m_app->m_music.Release();
        AppTest::TearDown();
    }
};

TEST_F(MainMenuPlatesTest, EachPlateShowsItsWordAndDoesWhatItSays) {
    const struct {
        float y;  // inside the plate, from the centre of the screen
        const char* word;
        int screen;  // where a click in it goes
    } plates[] = {
        {100, "New Game", SCREEN_MISSION_SELECT},
        {-30, "Continue", SCREEN_GET_READY},
        {-160, "Help", SCREEN_HELP},
        {-300, "Quit", SCREEN_QUIT},
    };
    // Out of the way of every plate.
    m_app->m_cursorX = 480.0f;
    m_app->m_cursorY = -360.0f;
    m_app->Draw();
    const Grey screen = ReadScreen();
    const Grey halfScreen = Halved(screen);
    for (const auto& plate : plates) {
        EXPECT_LE(FewestWrongPixels(screen, halfScreen, plate.word, plate.y), kMostWrongPixels)
            << "the plate at y " << plate.y << " does not read " << plate.word;
        // The bound tells the word from its nearest wrong spellings and from
        // the other plates' words.
        std::vector<std::string> misses = NearMisses(plate.word);
        for (const auto& other : plates) {
            if (std::string(other.word) != plate.word) misses.push_back(other.word);
        }
        for (const std::string& miss : misses) {
            EXPECT_GT(FewestWrongPixels(screen, halfScreen, miss, plate.y), kMostWrongPixels)
                << "the plate at y " << plate.y << " reads " << miss;
        }
    }

    // Continue acts only with a saved game to continue.
    WriteFile("savetowerdata", "0\n2\n0\n300\n20\n0\n0\n");
    for (const auto& plate : plates) {
        ResetApp();
        ClickAt(0, plate.y);
        EXPECT_EQ(m_app->m_screenState, plate.screen) << "a click on " << plate.word;
    }
}

}  // namespace
}  // namespace apptest
