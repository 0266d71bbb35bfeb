/*
 * Loads three bold faces from font files through FreeType once per process, falling back to
 * cairo's toy faces by family name when a file cannot be used, and draws game labels with them.
 * GetFace reaches the process-wide store, which is built on first use. SetFont applies a face with
 * its size, horizontal stretch and rendering options. LabelWidth measures a string. DrawLabelAt
 * draws an optional shadow, an ink outline and a vertical gradient fill from a left baseline
 * point. DrawLabel combines the two to centre a label on a point.
 */
#include "assets/art/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <mutex>

namespace assets {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

struct FaceInfo {
    const char* file;
    const char* family;  // for the fallback lookup
    cairo_font_weight_t weight;
};

constexpr FaceInfo kFaces[] = {
    {"DejaVuSansMono-Bold.ttf", "DejaVu Sans Mono", CAIRO_FONT_WEIGHT_BOLD},
    {"DejaVuSans-Bold.ttf", "DejaVu Sans", CAIRO_FONT_WEIGHT_BOLD},
    {"DejaVuSerif-Bold.ttf", "DejaVu Serif", CAIRO_FONT_WEIGHT_BOLD},
};

// Only the address serves as the key; the value is never read.
const cairo_user_data_key_t kFaceKey{};

// The faces live until the process ends; cairo holds them by reference.
struct FaceStore {
    FT_Library library = nullptr;
    cairo_font_face_t* faces[3] = {nullptr, nullptr, nullptr};

    FaceStore() {
        // If FreeType cannot start, the library stays null and each Load falls back.
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
        for (int i = 0; i < 3; ++i) faces[i] = Load(kFaces[i]);
    }

    // On success cairo owns the FreeType face through the user data: its destroy callback releases
    // the face when cairo frees the font face. If attaching fails, both are released here before
    // falling back.
    cairo_font_face_t* Load(const FaceInfo& info) {
        const std::string path = std::string(kFontFolder) + info.file;
        FT_Face ft = nullptr;
        if (library && FT_New_Face(library, path.c_str(), 0, &ft) == 0) {
            cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
            // A lambda without captures converts to the plain destroy function pointer cairo
            // expects.
            if (cairo_font_face_set_user_data(face, &kFaceKey, ft, [](void* p) {
                    FT_Done_Face(static_cast<FT_Face>(p));
                }) == CAIRO_STATUS_SUCCESS) {
                return face;
            }
            cairo_font_face_destroy(face);
            FT_Done_Face(ft);
        }
        std::fprintf(stderr, "assets: %s not found, using the system's %s\n", path.c_str(),
                     info.family);
        return cairo_toy_font_face_create(info.family, CAIRO_FONT_SLANT_NORMAL, info.weight);
    }
};

FaceStore& Store() {
    static FaceStore store;
    return store;
}

void SetFont(cairo_t* cr, const LabelStyle& s) {
    cairo_set_font_face(cr, GetFace(s.face));
    cairo_matrix_t m;
    // Only the width is scaled by stretchX: size 20 with stretchX 0.9 gives glyphs 18 units wide
    // and 20 high.
    cairo_matrix_init_scale(&m, s.size * s.stretchX, s.size);
    cairo_set_font_matrix(cr, &m);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
    // With metric hinting off, advances are not rounded to whole pixels, so widths scale smoothly
    // with size.
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

}  // namespace

// The Face value indexes faces directly, so the enum's values must be 0 to 2 in kFaces' order.
cairo_font_face_t* GetFace(Face face) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    return Store().faces[static_cast<int>(face)];
}

double LabelWidth(cairo_t* cr, const std::string& text, const LabelStyle& s) {
    // Save and restore keep the font settings from leaking into the caller's context. The result
    // is the advance, not the ink extents.
    cairo_save(cr);
    SetFont(cr, s);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    return e.x_advance;
}

void DrawLabelAt(cairo_t* cr, const std::string& text, double x, double baseline,
                 const LabelStyle& s) {
    cairo_save(cr);
    SetFont(cr, s);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // The shadow is drawn first, offset down and right by `shadow` at 45% black, and thickened by
    // the outline width when there is one.
    if (s.shadow > 0) {
        cairo_move_to(cr, x + s.shadow, baseline + s.shadow);
        cairo_text_path(cr, text.c_str());
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        if (s.outline > 0) {
            cairo_set_line_width(cr, s.outline);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text.c_str());
    // The outline is stroked before the fill, so the fill covers its inner half.
    if (s.outline > 0) {
        SetRgb(cr, palette::kInk, 0.95);
        cairo_set_line_width(cr, s.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // The gradient runs from the cap top, 0.73 em above the baseline, down to the baseline in user
    // space. Parts outside that band take the end colours.
    const double capTop = baseline - s.size * 0.73;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, capTop, 0, baseline);
    AddStop(p, 0, s.top);
    AddStop(p, 1, s.bottom);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Centres the cap height on cy: size 20 at cy 100 puts the baseline at 107.3, with capitals
// reaching up to 92.7.
void DrawLabel(cairo_t* cr, const std::string& text, double cx, double cy, const LabelStyle& s) {
    const double w = LabelWidth(cr, text, s);
    // DejaVu capitals stand 0.73 em above the baseline.
    DrawLabelAt(cr, text, cx - w / 2, cy + s.size * 0.73 / 2, s);
}

}  // namespace assets
