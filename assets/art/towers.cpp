// Towers: a turret per kind, level and frame, seen from above with its weapon
// pointing to the top of the picture, and the platform it stands on.
//
// Family A (kinds 0-5) is round blued steel with brass; family B (kinds 6-11)
// is hexagonal ivory ceramic with teal inlay. The five levels grow, change
// their trim from iron to gold and add barrels, plates and glowing cores.
#include <cmath>
#include <string>

#include "assets/art/modules.h"
#include "assets/art/paint.h"
#include "assets/art/sprites.h"

namespace assets {
namespace {

using namespace palette;

// Selects which weapon painter the switch in PaintTurret calls. Kinds reach a role only through
// the kTowers table.
enum class Role {
    kGun,
    kSlower,
    kPulse,
    kMissile,
    kElectric,
    kLaser,
    kGatling,
    kIce,
    kField,
    kSalvo,
    kLightning,
    kTwinLaser
};

// The fixed look of one tower kind. role picks the weapon painter, and accent and metal colour
// every painter's parts.
struct TowerLook {
    Role role;
    Rgb accent;  // the colour of its energy, flash or warheads
    Rgb metal;   // the weapon's own metal
};

// Indexed by kind, 0 to 11. Kinds 6 and up are family B, from the kind >= 6 test in PaintTurret
// and PaintBase.
constexpr TowerLook kTowers[12] = {
    {Role::kGun, Hex(0xffb040), Hex(0x59646f)},
    {Role::kSlower, Hex(0xe0306a), Hex(0x6a5a78)},
    {Role::kPulse, Hex(0xff7a20), Hex(0x7a5848)},
    {Role::kMissile, Hex(0xe03a30), Hex(0x5e6b56)},
    {Role::kElectric, Hex(0x4aa8ff), Hex(0xb87333)},
    {Role::kLaser, Hex(0xff3a3a), Hex(0x4c5560)},
    {Role::kGatling, Hex(0xffd040), Hex(0x8a7f6a)},
    {Role::kIce, Hex(0x9ff0ff), Hex(0x8aa8b8)},
    {Role::kField, Hex(0xb070ff), Hex(0x9a8fb0)},
    {Role::kSalvo, Hex(0xff8a30), Hex(0x8a8270)},
    {Role::kLightning, Hex(0xfff060), Hex(0x7a8fa8)},
    {Role::kTwinLaser, Hex(0xc050ff), Hex(0x6f6590)},
};

// Trim by level: iron, bronze, silver, gold, bright gold.
constexpr Rgb kTrim[5] = {Hex(0x8b9097), Hex(0xc2803e), Hex(0xe2e8ef), Hex(0xf0c040),
                          Hex(0xffe070)};

// The bundle handed to every painter. level is 0-based (0 to 4) because it indexes kTrim and the
// per-level tables inside the painters.
struct Turret {
    cairo_t* cr;
    const TowerLook& look;
    int level;
    bool firing;
    bool familyB;
    Rgb trim() const { return kTrim[level]; }
};

// The body runs from yTip down to yBack, since weapons point up (negative y). A band 3.5 tall sits
// at the muzzle, 1 wider on each side: width 5.5 at x = 0 gives a body from -2.75 and a band from
// -3.75, 7.5 wide.
void Barrel(cairo_t* cr, double x, double yBack, double yTip, double width, Rgb metal, Rgb band) {
    RoundedRect(cr, x - width / 2, yTip, width, yBack - yTip, width * 0.3);
    FillInked(cr, metal);
    RoundedRect(cr, x - width / 2 - 1, yTip, width + 2, 3.5, 1);
    FillInked(cr, band, 1.6);
}

// A muzzle flash: a soft glow of 1.3r, then a five-pointed star with inner radius 0.35r and its
// first point straight up, then a white core of 0.6r.
void Flash(cairo_t* cr, double x, double y, double r, Rgb c) {
    Glow(cr, x, y, r * 1.3, c, 0.9);
    StarPath(cr, x, y, r, r * 0.35, 5, -M_PI / 2);
    SetRgb(cr, Lighten(c, 0.6), 0.95);
    cairo_fill(cr);
    Glow(cr, x, y, r * 0.6, kWhite, 1.0);
}

// The ink ring is stroked first and the dome filled over it, so the fill hides the stroke's inner
// half and only an outline of 0.9 shows. bright widens the glow from 1.8r to 2.6r and lightens the
// fill. The highlight sits 0.35r up-left.
void EnergyOrb(cairo_t* cr, double x, double y, double r, Rgb c, bool bright) {
    Glow(cr, x, y, r * (bright ? 2.6 : 1.8), c, bright ? 0.95 : 0.6);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    StrokeInk(cr, 1.8);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    FillDomePreserve(cr, x, y, r, bright ? Lighten(c, 0.45) : c, 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.3, 0, 2 * M_PI);
    SetRgb(cr, kWhite, 0.8);
    cairo_fill(cr);
}

// The round steel housing of family A, or the ivory hexagon of family B.
void Housing(const Turret& t) {
    // Coordinates are centred on the turret, because PaintTurret has already translated to the
    // middle of the frame.
    cairo_t* cr = t.cr;
    ShadowBlob(cr, 2, 3, 21, 21, 0.5);
    if (!t.familyB) {
        // Drawn before the body so the body overlaps them. Centred at x = ±19 and 8 wide, they
        // span 15 to 23, past the body's radius of 17.
        if (t.level >= 2) {  // side armour
            for (int s = -1; s <= 1; s += 2) {
                RoundedRect(cr, s * 19 - 4, -6, 8, 19, 3);
                FillInked(cr, Darken(kSteel, 0.1));
            }
        }
        cairo_arc(cr, 0, 0, 17, 0, 2 * M_PI);
        StrokeInk(cr, 2.6);
        cairo_arc(cr, 0, 0, 17, 0, 2 * M_PI);
        FillDomePreserve(cr, 0, 0, 17, kSteel, 0.45);
        // FillDomePreserve leaves the circle as the current path, so it is cleared before the trim
        // ring adds its own arc.
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 14.5, 0, 2 * M_PI);
        SetRgb(cr, t.trim());
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // One rivet more per level: 4 at level 0, 8 at level 4. Angles start half a step past
        // straight down; with 4 rivets they fall on the diagonals at radius 11.5.
        const int rivets = 4 + t.level;
        for (int i = 0; i < rivets; ++i) {
            const double a = M_PI / 2 + (i + 0.5) * 2 * M_PI / rivets;
            cairo_arc(cr, 11.5 * std::cos(a), 11.5 * std::sin(a), 1.3, 0, 2 * M_PI);
            SetRgb(cr, kSteelDark);
            cairo_fill(cr);
        }
    } else {
        // Positive y is the back of the turret, so the fins flare behind it, reaching x = ±23.
        if (t.level >= 2) {  // corner fins
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, s * 13, 6);
                cairo_line_to(cr, s * 23, 12);
                cairo_line_to(cr, s * 21, 16);
                cairo_line_to(cr, s * 10, 13);
                cairo_close_path(cr);
                FillInked(cr, kIvoryDark);
            }
        }
        RegularPolygon(cr, 0, 0, 18.5, 6, 0);
        StrokeInk(cr, 2.6);
        RegularPolygon(cr, 0, 0, 18.5, 6, 0);
        FillDomePreserve(cr, 0, 0, 18, kIvory, 0.4);
        // Clears the dome path so that only the teal inlay at 14 and the trim ring at 16.2 are
        // stroked.
        cairo_new_path(cr);
        RegularPolygon(cr, 0, 0, 14, 6, 0);
        SetRgb(cr, kTeal);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        RegularPolygon(cr, 0, 0, 16.2, 6, 0);
        SetRgb(cr, t.trim(), 0.9);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
}

// The round top over the weapon's pivot at the origin. The pale body colour follows the family,
// and a trim-coloured dot covers 0.45 of the radius.
void Cap(const Turret& t, double r) {
    cairo_t* cr = t.cr;
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    FillInked(cr, t.familyB ? Lighten(kIvory, 0.2) : Lighten(kSteel, 0.1), 2.0, 0.45);
    cairo_arc(cr, 0, 0, r * 0.45, 0, 2 * M_PI);
    SetRgb(cr, t.trim());
    cairo_fill(cr);
}

// Barrels by level are 1, 1, 2, 2, 3, spaced 7 apart around x = 0: three barrels sit at -7, 0, 7.
// Odd levels get 6.5-wide barrels, even levels 5.5. Firing pulls the tip back 3 for recoil: level
// 4 reaches -29 idle and -26 firing. Barrels are drawn first so the breech block covers their
// backs.
void Gun(const Turret& t) {
    static const int kBarrels[5] = {1, 1, 2, 2, 3};
    const int n = kBarrels[t.level];
    const double width = 5.5 + (t.level % 2) * 1.0, recoil = t.firing ? 3 : 0;
    const double tip = -27 - t.level * 0.5 + recoil;
    for (int i = 0; i < n; ++i) {
        const double x = (i - (n - 1) / 2.0) * 7;
        Barrel(t.cr, x, 0, tip, width, t.look.metal, t.trim());
    }
    RoundedRect(t.cr, -9, -10, 18, 18, 4);
    FillInked(t.cr, Lighten(t.look.metal, 0.15));
    Cap(t, 6);
    if (t.firing) {
        for (int i = 0; i < n; ++i)
            Flash(t.cr, (i - (n - 1) / 2.0) * 7, tip + 1, 4.5, t.look.accent);
    }
}

void Gatling(const Turret& t) {
    static const int kBarrels[5] = {3, 3, 4, 5, 6};
    const int n = kBarrels[t.level];
    const double span = 4.0 * (n - 1), tip = -24 - t.level * 0.5;
    // The housing spans from tip + 2 down to y = -2, since its height is -tip - 4. At level 0 that
    // is -22 to -2.
    RoundedRect(t.cr, -span / 2 - 4, tip + 2, span + 8, -tip - 4, 4);
    FillInked(t.cr, Darken(t.look.metal, 0.2));
    for (int i = 0; i < n; ++i) {
        const double x = -span / 2 + i * 4.0 + (t.firing ? 2 : 0);
        if (x > span / 2 + 0.1) continue;
        RoundedRect(t.cr, x - 1.6, tip, 3.2, 14, 1);
        FillInked(t.cr, Lighten(t.look.metal, 0.25), 1.4);
    }
    RoundedRect(t.cr, -span / 2 - 5, tip + 11, span + 10, 4, 1.5);
    FillInked(t.cr, t.trim(), 1.6);
    RoundedRect(t.cr, -10, -8, 20, 16, 6);
    FillInked(t.cr, kIvory);
    Cap(t, 5.5);
    if (t.firing) Flash(t.cr, 0, tip - 1, 5 + n * 0.3, t.look.accent);
}

// The nozzle widens from 8 at its base to 18 + 1.2 × level at the tip. The rim ellipse at tip + 1
// matches that half-width.
void Slower(const Turret& t) {
    cairo_t* cr = t.cr;
    const double tip = -22 - t.level * 0.5;
    // A flared nozzle.
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, -9 - t.level * 0.6, tip);
    cairo_line_to(cr, 9 + t.level * 0.6, tip);
    cairo_line_to(cr, 4, -4);
    cairo_close_path(cr);
    FillInked(cr, t.look.metal);
    Ellipse(cr, 0, tip + 1, 9 + t.level * 0.6, 3);
    FillInked(cr, t.trim(), 1.8);
    // Side tanks from level 2, a third at the back at level 4.
    const int tanks = t.level >= 4 ? 3 : t.level >= 2 ? 2 : 0;
    for (int i = 0; i < tanks; ++i) {
        // Index 0 sits at (-12, 4), 1 at (12, 4), and 2, present only at level 4, at (0, 12)
        // behind the chamber.
        const double x = i == 2 ? 0 : (i == 0 ? -12 : 12), y = i == 2 ? 12 : 4;
        cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
        FillInked(cr, t.look.metal);
        cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
        SetRgb(cr, t.look.accent);
        cairo_fill(cr);
    }
    // The goo chamber.
    cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
    FillInked(cr, Darken(t.look.metal, 0.2));
    EnergyOrb(cr, 0, 0, 6, t.look.accent, t.firing);
    // Firing adds a glow just past the nozzle mouth.
    if (t.firing) {
        Glow(cr, 0, tip - 1, 7, t.look.accent, 0.9);
        Glow(cr, 0, tip - 1, 3.5, kWhite, 0.9);
    }
}

void Ice(const Turret& t) {
    cairo_t* cr = t.cr;
    const double tip = -25 - t.level * 0.5;
    // Draws a rhombus from yTip to yBack, widest halfway with half-width half, plus a white spine
    // inset 2 from each end.
    auto crystal = [cr](double x, double yBack, double yTip, double half, Rgb c) {
        cairo_move_to(cr, x, yTip);
        cairo_line_to(cr, x + half, (yTip + yBack) * 0.5);
        cairo_line_to(cr, x, yBack);
        cairo_line_to(cr, x - half, (yTip + yBack) * 0.5);
        cairo_close_path(cr);
        FillInked(cr, c, 2, 0.5);
        cairo_move_to(cr, x, yTip + 2);
        cairo_line_to(cr, x, yBack - 2);
        SetRgb(cr, kWhite, 0.7);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    };
    // Side crystals come before the main one so it overlaps them. Level 1 adds a pair at x = ±9,
    // and level 3 a shorter pair at ±15, from tip + 18 to 6.
    if (t.level >= 1) {
        for (int s = -1; s <= 1; s += 2) crystal(s * 9, -2, tip + 10, 3.5, Hex(0x7fd8f0));
    }
    if (t.level >= 3) {
        for (int s = -1; s <= 1; s += 2) crystal(s * 15, 6, tip + 18, 3, Hex(0x7fd8f0));
    }
    crystal(0, 6, tip, 6.5 + t.level * 0.4, t.firing ? Lighten(t.look.accent, 0.4) : t.look.accent);
    RoundedRect(cr, -7, -2, 14, 10, 4);
    FillInked(cr, kIvory);
    Cap(t, 4.5);
    // Firing caps the main crystal with a six-pointed white star.
    if (t.firing) {
        Glow(cr, 0, tip, 7, t.look.accent, 1.0);
        StarPath(cr, 0, tip, 6.5, 1.8, 6, 0);
        SetRgb(cr, kWhite, 0.95);
        cairo_fill(cr);
    }
}

void Pulse(const Turret& t) {
    cairo_t* cr = t.cr;
    // Fins by level run 6 to 10, starting straight up. Each is drawn pointing up and then rotated
    // by a + π/2 onto angle a, so fin 0 faces forward and takes the trim colour. A fin reaches
    // from radius 10 to 20 + 0.8 × level.
    const int fins = 6 + t.level;
    for (int i = 0; i < fins; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / fins;
        cairo_save(cr);
        cairo_rotate(cr, a + M_PI / 2);
        cairo_move_to(cr, -3, -10);
        cairo_line_to(cr, 0, -20 - t.level * 0.8);
        cairo_line_to(cr, 3, -10);
        cairo_close_path(cr);
        FillInked(cr, i == 0 ? t.trim() : t.look.metal, 1.8);
        cairo_restore(cr);
    }
    // A forward vent shows which way it faces.
    RoundedRect(cr, -5, -16, 10, 8, 2);
    FillInked(cr, t.trim(), 1.8);
    cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
    FillInked(cr, Darken(t.look.metal, 0.2));
    // While firing, the core turns a fixed hot yellow instead of the kind's accent, and a ring at
    // radius 24 marks the pulse.
    const Rgb fire = t.firing ? Hex(0xffd060) : t.look.accent;
    EnergyOrb(cr, 0, 0, 7 + t.level * 0.4, fire, t.firing);
    if (t.firing) {
        cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI);
        SetRgb(cr, t.look.accent, 0.55);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void Field(const Turret& t) {
    cairo_t* cr = t.cr;
    // Integer division gives 3, 4, 4, 5, 5 blades for levels 0 to 4. Firing turns them by half a
    // blade step, so the two frames alternate.
    const int blades = 3 + (t.level + 1) / 2;
    const double turn = t.firing ? M_PI / blades : 0;
    for (int i = 0; i < blades; ++i) {
        const double a = -M_PI / 2 + turn + i * 2 * M_PI / blades;
        cairo_save(cr);
        cairo_rotate(cr, a + M_PI / 2);
        cairo_move_to(cr, -4, -8);
        // The curve ends at x = 2 rather than 0, so every blade sweeps to one side.
        cairo_curve_to(cr, -8, -16, -4, -22 - t.level, 2, -24 - t.level);
        cairo_curve_to(cr, 4, -18, 5, -12, 4, -8);
        cairo_close_path(cr);
        FillInked(cr, i == 0 ? t.trim() : t.look.metal, 1.8, 0.4);
        cairo_restore(cr);
    }
    RegularPolygon(cr, 0, 0, 11, 6, 0);
    FillInked(cr, kIvory);
    EnergyOrb(cr, 0, 0, 6.5 + t.level * 0.3, t.look.accent, t.firing);
    if (t.firing) {
        // Two rings, at radius 16 and 24.
        for (int r = 16; r <= 24; r += 8) {
            cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
            SetRgb(cr, t.look.accent, 0.5);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
}

void Missile(const Turret& t) {
    cairo_t* cr = t.cr;
    // Tubes by level are 1, 2, 2, 3, 4, at a pitch of 7.5. The launcher is n × 7.5 + 6 wide, which
    // is 36 at level 4.
    static const int kTubes[5] = {1, 2, 2, 3, 4};
    const int n = kTubes[t.level];
    const double pitch = 7.5, w = n * pitch + 6;
    RoundedRect(cr, -w / 2, -22, w, 30, 3);
    FillInked(cr, t.look.metal);
    RoundedRect(cr, -w / 2, 4, w, 4, 1);
    FillInked(cr, t.trim(), 1.6);
    for (int i = 0; i < n; ++i) {
        const double x = (i - (n - 1) / 2.0) * pitch;
        RoundedRect(cr, x - 3, -21, 6, 22, 2);
        SetRgb(cr, Hex(0x101418));
        cairo_fill(cr);
        // On the firing frame the rightmost tube is shown empty, and the flash below comes from
        // its mouth.
        if (t.firing && i == n - 1) continue;  // this tube has just fired
        cairo_move_to(cr, x - 2.6, -12);
        cairo_line_to(cr, x - 2.6, -19);
        cairo_curve_to(cr, x - 2.6, -23, x + 2.6, -23, x + 2.6, -19);
        cairo_line_to(cr, x + 2.6, -12);
        cairo_close_path(cr);
        FillInked(cr, t.look.accent, 1.4, 0.45);
    }
    Cap(t, 4.5);
    if (t.firing) {
        // Reduces to (n - 1) / 2 × pitch, the rightmost tube: 11.25 for n = 4. Firing places a
        // flash at its mouth (y = -24) and exhaust at the back (y = 10).
        const double x = ((n - 1) - (n - 1) / 2.0) * pitch;
        Flash(cr, x, -24, 5.5, Hex(0xffc060));
        Glow(cr, x, 10, 7, Hex(0xffa040), 0.8);
    }
}

void Salvo(const Turret& t) {
    cairo_t* cr = t.cr;
    // Pods sit at (±d, ±d). The plate's half-size is d + r + 2, which is 19 at level 0, a square
    // of 38.
    const double d = 12 + t.level * 0.6, r = 5.0 + t.level * 0.35;
    RoundedRect(cr, -d - r - 2, -d - r - 2, 2 * (d + r + 2), 2 * (d + r + 2), 7);
    FillInked(cr, t.look.metal);
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the x side and i / 2 the y side: 0 is (-d, -d), 1 is (d, -d), 2 is (-d, d),
        // 3 is (d, d).
        const double x = (i % 2 ? d : -d), y = (i / 2 ? d : -d);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        FillInked(cr, Darken(t.look.metal, 0.45), 1.6);
        cairo_arc(cr, x, y - 0.5, r * 0.6, 0, 2 * M_PI);
        // Firing shows all four warheads dark, as launched, each with its own flash.
        FillInked(cr, t.firing ? Hex(0x202020) : t.look.accent, 1.2, 0.5);
        if (t.firing) Flash(cr, x, y - 3, 5.5, Hex(0xffc060));
    }
    // A sensor block forward.
    RoundedRect(cr, -4, -d - 3, 8, 7, 2);
    FillInked(cr, t.trim(), 1.6);
    RegularPolygon(cr, 0, 0, 7, 6, 0);
    FillInked(cr, kIvory);
    cairo_arc(cr, 0, -1, 2.5, 0, 2 * M_PI);
    SetRgb(cr, kTeal);
    cairo_fill(cr);
}

// Copper coil rings around an orb, prongs pointing forward.
void Electric(const Turret& t) {
    cairo_t* cr = t.cr;
    // Two prongs below level 3, at x = ±6. From level 3 there are three, at -8, 0 and 8, and the
    // middle one reaches 3 further.
    const int prongs = t.level >= 3 ? 3 : 2;
    for (int i = 0; i < prongs; ++i) {
        const double x = prongs == 2 ? (i ? 6 : -6) : (i - 1) * 8.0;
        const double tip = -22 - t.level * 0.5 - (prongs == 3 && i == 1 ? 3 : 0);
        cairo_move_to(cr, x - 2.5, -6);
        cairo_line_to(cr, x - 1, tip);
        cairo_line_to(cr, x + 1, tip);
        cairo_line_to(cr, x + 2.5, -6);
        cairo_close_path(cr);
        FillInked(cr, t.trim(), 1.6);
        cairo_arc(cr, x, tip, 2.2, 0, 2 * M_PI);
        FillInked(cr, Lighten(t.look.accent, 0.3), 1.2);
    }
    // Rings by level are 2, 2, 3, 3, 4, at radius 4 + 3i. They are drawn from the outside in so
    // inner rings lie on top. Each is a 3.2 ink stroke under a 1.8 coloured stroke, and alternate
    // rings are lighter.
    const int rings = 2 + t.level / 2;
    for (int i = rings; i >= 1; --i) {
        cairo_arc(cr, 0, 0, 4 + i * 3, 0, 2 * M_PI);
        SetRgb(cr, kInk);
        cairo_set_line_width(cr, 3.2);
        cairo_stroke_preserve(cr);
        SetRgb(cr, i % 2 ? t.look.metal : Lighten(t.look.metal, 0.3));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    EnergyOrb(cr, 0, 0, 5 + t.level * 0.3, t.look.accent, t.firing);
    if (t.firing) {
        // The seed depends only on the level. The bolts zigzag from the centre toward each prong
        // in four jittered steps.
        Rng rng(41 + t.level);
        for (int i = 0; i < prongs; ++i) {
            const double x = prongs == 2 ? (i ? 6 : -6) : (i - 1) * 8.0;
            cairo_move_to(cr, 0, 0);
            for (int k = 1; k <= 4; ++k) {
                cairo_line_to(cr, x * k / 4 + rng.Range(-2.5, 2.5),
                              (-22 - t.level * 0.5) * k / 4.0);
            }
            SetRgb(cr, t.look.accent, 0.7);
            cairo_set_line_width(cr, 3);
            cairo_stroke_preserve(cr);
            SetRgb(cr, kWhite);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        Glow(cr, 0, -22 - t.level * 0.5, 7, t.look.accent, 0.9);
    }
}

// Two tall forked prongs with an orb between them.
void Lightning(const Turret& t) {
    cairo_t* cr = t.cr;
    const double tip = -23 - t.level * 0.5;
    // From level 2, side pods sit at x = ±14 with an accent light.
    if (t.level >= 2) {
        for (int s = -1; s <= 1; s += 2) {
            RoundedRect(cr, s * 14 - 3.5, -4, 7, 12, 2);
            FillInked(cr, t.look.metal);
            cairo_arc(cr, s * 14, -1, 2, 0, 2 * M_PI);
            SetRgb(cr, t.look.accent);
            cairo_fill(cr);
        }
    }
    // s mirrors one forked prong to each side. Each curves out, meets its tip, and returns inside
    // itself to near the centre.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, s * 4, 2);
        cairo_curve_to(cr, s * 13, -6, s * 11, tip + 8, s * 5, tip);
        cairo_line_to(cr, s * 3, tip + 4);
        cairo_curve_to(cr, s * 7, tip + 10, s * 8, -5, s * 1, -2);
        cairo_close_path(cr);
        FillInked(cr, t.trim(), 1.8);
    }
    RegularPolygon(cr, 0, 4, 8, 6, 0);
    FillInked(cr, kIvory);
    // The orb hangs between the prongs, 11 below their tips.
    EnergyOrb(cr, 0, tip + 11, 4.5 + t.level * 0.3, t.look.accent, t.firing);
    if (t.firing) {
        Rng rng(77 + t.level);
        for (int s = -1; s <= 1; s += 2) {
            // Each spark starts at a prong tip and zigzags in 3 steps of 3.3 downward, its x
            // shrinking from 5s to 0.
            cairo_move_to(cr, s * 5, tip + 1);
            for (int k = 1; k <= 3; ++k) {
                cairo_line_to(cr, s * 5 * (1 - k / 3.0) + rng.Range(-2, 2), tip + 1 + k * 3.3);
            }
            SetRgb(cr, kWhite);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
        Glow(cr, 0, tip, 7, t.look.accent, 0.9);
    }
}

void LaserBarrel(const Turret& t, double x, double tip, double width) {
    cairo_t* cr = t.cr;
    // The body runs from the tip down to y = 10, whatever the tip.
    RoundedRect(cr, x - width / 2, tip, width, 10 - tip, 2);
    FillInked(cr, t.look.metal);
    // Cooling fins by level number 2 to 6. They rise from y = -6 in steps of (-tip - 12) / fins:
    // at level 0, tip -24 gives fins at -6 and -12.
    const int fins = 2 + t.level;
    for (int i = 0; i < fins; ++i) {
        const double y = -6 - i * (-tip - 12) / fins;
        RoundedRect(cr, x - width / 2 - 2, y - 1, width + 4, 2.5, 1);
        FillInked(cr, t.trim(), 1.2);
    }
    Ellipse(cr, x, tip + 1, width / 2 + 1, 2.6);
    FillInked(cr, t.firing ? kWhite : t.look.accent, 1.4, 0.5);
    if (t.firing) {
        Glow(cr, x, tip, 7, t.look.accent, 1.0);
        Glow(cr, x, tip, 3.5, kWhite, 1.0);
    }
}

void Laser(const Turret& t) {
    const double tip = -24 - t.level * 0.5;
    // From level 3, capacitors stand at x = ±11.
    if (t.level >= 3) {
        for (int s = -1; s <= 1; s += 2) {
            RoundedRect(t.cr, s * 11 - 2.5, -14, 5, 16, 2);
            FillInked(t.cr, t.look.metal);
            cairo_arc(t.cr, s * 11, -14, 2, 0, 2 * M_PI);
            SetRgb(t.cr, t.look.accent);
            cairo_fill(t.cr);
        }
    }
    LaserBarrel(t, 0, tip, 7 + t.level * 0.4);
    // Drawn after the barrel so the block hides the barrel's base.
    RoundedRect(t.cr, -8, -2, 16, 14, 5);
    FillInked(t.cr, Lighten(t.look.metal, 0.1));
    EnergyOrb(t.cr, 0, 5, 3.5, t.look.accent, t.firing);
}

void TwinLaser(const Turret& t) {
    const double tip = -24 - t.level * 0.5, gap = 4.5 + t.level * 0.3;
    for (int s = -1; s <= 1; s += 2) LaserBarrel(t, s * gap, tip, 5.5);
    if (t.firing) {
        // Firing joins the two muzzles with a band 6 tall spanning the gap between the barrel
        // centres.
        cairo_rectangle(t.cr, -gap, tip, 2 * gap, 6);
        SetRgb(t.cr, Hex(0xffa040), 0.7);
        cairo_fill(t.cr);
    }
    RegularPolygon(t.cr, 0, 3, 10, 6, 0);
    FillInked(t.cr, kIvory);
    // The core is a fixed orange rather than the kind's accent.
    EnergyOrb(t.cr, 0, 3, 4, Hex(0xffa040), t.firing);
}

}  // namespace

// level is 0-based, 0 to 4. Frames are 64 square, so the origin moves to (32, 32). The scale grows
// from 0.9 at level 0 to 1.0 at level 4. save and restore leave the caller's transform and line
// join untouched.
void PaintTurret(cairo_t* cr, int kind, int level, bool firing) {
    const TowerLook& look = kTowers[kind];
    Turret t{cr, look, level, firing, kind >= 6};
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    const double s = 0.9 + 0.025 * level;
    cairo_scale(cr, s, s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The housing comes first so the weapon painters draw over it.
    Housing(t);
    switch (look.role) {
        case Role::kGun:
            Gun(t);
            break;
        case Role::kSlower:
            Slower(t);
            break;
        case Role::kPulse:
            Pulse(t);
            break;
        case Role::kMissile:
            Missile(t);
            break;
        case Role::kElectric:
            Electric(t);
            break;
        case Role::kLaser:
            Laser(t);
            break;
        case Role::kGatling:
            Gatling(t);
            break;
        case Role::kIce:
            Ice(t);
            break;
        case Role::kField:
            Field(t);
            break;
        case Role::kSalvo:
            Salvo(t);
            break;
        case Role::kLightning:
            Lightning(t);
            break;
        case Role::kTwinLaser:
            TwinLaser(t);
            break;
    }
    // Painted after the weapon, so this glow lies on top at the back (y = 13).
    if (level == 4) {  // the top level glows at the back
        Glow(cr, 0, 13, 6, look.accent, 0.8);
    }
    cairo_restore(cr);
}

// The platform: light grey so that the game's per-kind blue tint shows.
void PaintBase(cairo_t* cr, int kind) {
    // Bases are 80 square, centred at (40, 40), and not scaled by level.
    const bool familyB = kind >= 6;
    cairo_save(cr);
    cairo_translate(cr, 40, 40);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ShadowBlob(cr, 3, 4, 36, 36, 0.5);
    const Rgb face = Hex(0xe4e8ec), rim = Hex(0xaab2bb);
    if (!familyB) {
        // A gear-edged disc.
        StarPath(cr, 0, 0, 36, 32, 16, 0);
        FillInked(cr, rim, 3);
        cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
        FillInked(cr, face, 2.5, 0.3);
        cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
        SetRgb(cr, Hex(0x8a939c));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4 + M_PI / 8;
            cairo_arc(cr, 26 * std::cos(a), 26 * std::sin(a), 2, 0, 2 * M_PI);
            SetRgb(cr, Hex(0x6f7880));
            cairo_fill(cr);
        }
    } else {
        // A hexagon of 37 holds a face of 31 and an inner hexagon of 23 turned by 30°. Six
        // four-sided studs sit at radius 31, every 60°.
        RegularPolygon(cr, 0, 0, 37, 6, 0);
        FillInked(cr, rim, 3);
        RegularPolygon(cr, 0, 0, 31, 6, 0);
        FillInked(cr, face, 2.5, 0.3);
        RegularPolygon(cr, 0, 0, 23, 6, M_PI / 6);
        SetRgb(cr, Hex(0x8a939c));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            RegularPolygon(cr, 31 * std::cos(a), 31 * std::sin(a), 3.5, 4, a);
            SetRgb(cr, Hex(0x6f7880));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void AddTowers(AtlasBuilder& a) {
    // Each kind adds 13 sprites: 10 turret frames, a disabled turret, a base and a disabled base.
    // Kind 3, level 2, idle is named tower3_tai_2_1.
    for (int k = 0; k < 12; ++k) {
        const std::string prefix = "tower" + std::to_string(k);
        for (int level = 1; level <= 5; ++level) {
            for (int frame = 1; frame <= 2; ++frame) {
                a.Add(prefix + "_tai_" + std::to_string(level) + "_" + std::to_string(frame), 64,
                      64, [k, level, frame](cairo_t* cr, int, int) {
                          // Names count levels from 1 and PaintTurret from 0. Frame 2 is the
                          // firing frame.
                          PaintTurret(cr, k, level - 1, frame == 2);
                      });
            }
        }
        // The disabled turret is the level-1 idle one, desaturated at 0.75. The base uses 0.55.
        a.Add(prefix + "_tai_1_1_disable", 64, 64, [k](cairo_t* cr, int w, int h) {
            PaintDesaturated(
                cr, w, h, [k](cairo_t* c, int, int) { PaintTurret(c, k, 0, false); }, 0.75);
        });
        a.Add(prefix + "_di", 80, 80, [k](cairo_t* cr, int, int) { PaintBase(cr, k); });
        a.Add(prefix + "_di_disable", 80, 80, [k](cairo_t* cr, int w, int h) {
            PaintDesaturated(
                cr, w, h, [k](cairo_t* c, int, int) { PaintBase(c, k); }, 0.55);
        });
    }
}

}  // namespace assets
