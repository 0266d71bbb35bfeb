// The main menu as a player knows it: four plates, top to bottom New Game,
// Continue, Help and Quit, each showing its word and doing what it says when
// clicked. The words are read from the painted screen, each plate's part of
// it matched against the four words rendered here, so that a fault in the
// table that both the picture and the click boxes read still shows.
#include <GL/gl.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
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

// A word in bold sans lettering about the plates' size, as coverage from 0
// to 1 on a clear ground, cut to its ink.
Grey RenderedWord(const std::string& word) {
    constexpr int kWidth = 400, kHeight = 80;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 40);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, word.c_str(), &ink);
    cairo_move_to(cr, 4 - ink.x_bearing, 4 - ink.y_bearing);
    cairo_show_text(cr, word.c_str());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Grey out;
    out.width = static_cast<int>(std::ceil(ink.width)) + 8;
    out.height = static_cast<int>(std::ceil(ink.height)) + 8;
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

// The best match of the word anywhere in the band of the screen that holds
// a plate: across the menu's middle, within 50 pixels above or below the
// point clicked (centred coordinates, y up).
double BestMatch(const Grey& halfScreen, const Grey& halfWord, float clickY) {
    const int centreRow = (qvtest::kScreenHeight / 2 - static_cast<int>(clickY)) / 2;
    const int firstColumn = (qvtest::kScreenWidth / 2 - 260) / 2;
    const int lastColumn = (qvtest::kScreenWidth / 2 + 280) / 2 - halfWord.width;
    double best = -1.0;
    for (int top = centreRow - 25 - halfWord.height / 2;
         top <= centreRow + 25 - halfWord.height / 2; ++top) {
        for (int left = firstColumn; left <= lastColumn; ++left) {
            best = std::max(best, Correlation(halfScreen, halfWord, left, top));
        }
    }
    return best;
}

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
    std::vector<Grey> words;
    for (const auto& plate : plates) words.push_back(Halved(RenderedWord(plate.word)));

    // Out of the way of every plate.
    m_app->m_cursorX = 480.0f;
    m_app->m_cursorY = -360.0f;
    m_app->Draw();
    const Grey screen = Halved(ReadScreen());
    for (const auto& plate : plates) {
        std::string scores;
        size_t best = 0;
        std::vector<double> match;
        for (size_t w = 0; w < words.size(); ++w) {
            match.push_back(BestMatch(screen, words[w], plate.y));
            if (match[w] > match[best]) best = w;
            scores += std::string(" ") + plates[w].word + " " + std::to_string(match[w]);
        }
        EXPECT_STREQ(plates[best].word, plate.word)
            << "the plate at y " << plate.y << " reads (correlations):" << scores;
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
