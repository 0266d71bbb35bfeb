/*
 * Builds the image names the game looks up, as lists the atlas tests hold the generated atlases
 * to. StartupNames covers the two startup atlases, and LoadingPassNames covers everything expected
 * once all seven fixed atlases are loaded. LoadingPassNames reuses EffectNames, GlyphCodes and
 * GlyphName, so any change to those changes its count, which a test holds at 585. Names are
 * formatted with snprintf into 64-byte buffers.
 */
#include "assets_art/game_names.h"

#include <cstdio>

namespace art_test {

namespace {
// The patterns used below take at most three ints and stay well inside the 64-byte buffer that
// snprintf writes to.
std::string Format(const char* pattern, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}
std::string Format(const char* pattern, int a, int b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}
std::string Format(const char* pattern, int a, int b, int c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b, c);
    return buf;
}
}  // namespace

// Only these two must be in the atlases loaded before the loading screen draws.
std::vector<std::string> StartupNames() {
    return {"loading_png", "menubackimage_m7"};
}

// The count adds up to 585: 4 fixed names, 10 explosions, 60 enemy frames (20 kinds of 3), 24
// stones (8 letters of 3), 156 tower names (12 of 13), 58 listed names, 20 thumbnails, 5 level
// badges, 23 effects and 225 glyphs (75 codes in 3 sizes).
std::vector<std::string> LoadingPassNames() {
    std::vector<std::string> n = {"button_1", "button_2", "button_3", "mouse"};
    for (int i = 1; i <= 10; ++i) n.push_back(Format("explosion_%d", i));
    for (int k = 0; k < 20; ++k) {
        for (int f = 0; f < 3; ++f) n.push_back(Format("enemy_%d_%d", k, f));
    }
    // The char loop runs 'a' to 'h' and %c prints it, giving stone_a_1 up to stone_h_3.
    for (char s = 'a'; s <= 'h'; ++s) {
        for (int f = 1; f <= 3; ++f) n.push_back(Format("stone_%c_%d", s, f));
    }
    for (int k = 0; k < 12; ++k) {
        // Each tower gets one disabled base frame, five levels of two frames each, then its di and
        // di_disable pictures: 13 names per tower.
        n.push_back(Format("tower%d_tai_1_1_disable", k));
        for (int l = 1; l <= 5; ++l) {
            for (int f = 1; f <= 2; ++f) n.push_back(Format("tower%d_tai_%d_%d", k, l, f));
        }
        n.push_back(Format("tower%d_di", k));
        n.push_back(Format("tower%d_di_disable", k));
    }
    for (const char* s : {"moneybar",
                          "displaybar",
                          "displaybar_2",
                          "adbar",
                          "bullet0_1",
                          "bullet1_1",
                          "bullet3_1_missile",
                          "bullet5_1_laser4",
                          "bullet6_1",
                          "bullet7_1",
                          "bullet8_1",
                          "bullet8_2",
                          "bullet8_3",
                          "bullet8_4",
                          "box",
                          "menu_upgrade",
                          "menu_upgrade_disable",
                          "menu_sell",
                          "menu_sell_disable",
                          "pic_fire1",
                          "pic_fire2",
                          "pic_fire3",
                          "pic_arrow_1",
                          "pic_arrow_2",
                          "pic_arrow_3",
                          "speeddown0",
                          "speeddown1",
                          "speeddown2",
                          "enemy_shadow",
                          "menu_1_1",
                          "biankuang",
                          "pic_continue",
                          "pic_doublecontinue",
                          "pic_doublecontinuenow",
                          "pic_stop",
                          "pic_sound",
                          "pic_notsound",
                          "pic_option",
                          "menu_window",
                          "button_disable",
                          "pic_arrowheadright",
                          "pic_arrowheadleft",
                          "bi2",
                          "bi5",
                          "pic_add_3",
                          "pic_add_5",
                          "pic_add_10",
                          "pic_add_20",
                          "pic_add_50",
                          "pic_add_80",
                          "bloodbar_1",
                          "bloodbar_2",
                          "bloodbar_1_e",
                          "bloodbar_2_e",
                          "tower_dizuo",
                          "towergroup_di_back_1",
                          "towergroup_di_back_2",
                          "clickenemybian"}) {
        n.push_back(s);
    }
    // These are only the thumbnails; the full backgrounds bk{N} sit in their own atlases and are
    // not in this list.
    for (int m = 0; m < 20; ++m) n.push_back(Format("bk%d_small", m));
    for (int l = 1; l <= 5; ++l) n.push_back(Format("pic_towerlevel_%d", l));
    for (const std::string& e : EffectNames()) n.push_back(e);
    // Glyph names go in size order, 16 then 20 then 30, and within a size in GlyphCodes order.
    for (int size : {16, 20, 30}) {
        for (int code : GlyphCodes()) n.push_back(GlyphName(size, code));
    }
    return n;
}

// Built once on first call and returned by reference, so the list stays valid for the whole run.
const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> names = {
        "white",        "white_4_1",    "white_4_2",    "white_4_3",    "white_5_1",
        "white_5_2",    "white_5_3",    "white_10_a_1", "white_10_a_2", "white_10_a_3",
        "white_10_b_1", "white_10_b_2", "white_10_b_3", "white_11_a_1", "white_11_a_2",
        "white_11_b_1", "white_11_b_2", "white_11_c_1", "white_11_c_2", "white2",
        "white3",       "white4",       "white5"};
    return names;
}

const std::vector<int>& GlyphCodes() {
    // Space, '!', '$' and '%', then '*' through ':', then '=' and '?', then A to Z and a to z: 4 +
    // 17 + 2 + 26 + 26 = 75 codes in ascending order.
    static const std::vector<int> codes = [] {
        std::vector<int> c = {32, 33, 36, 37};
        for (int i = 42; i <= 58; ++i) c.push_back(i);
        c.push_back(61);
        c.push_back(63);
        for (int i = 65; i <= 90; ++i) c.push_back(i);
        for (int i = 97; i <= 122; ++i) c.push_back(i);
        return c;
    }();
    return codes;
}

// Size 16 gets the s_ prefix and size 30 the b_ prefix. Any other size, 20 among them, gets the
// bare decimal code, so code 65 gives s_65, 65 and b_65.
std::string GlyphName(int size, int code) {
    if (size == 16) return Format("s_%d", code);
    if (size == 30) return Format("b_%d", code);
    return Format("%d", code);
}

}  // namespace art_test
