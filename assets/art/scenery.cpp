// Level backgrounds and their thumbnails. The game draws no road, so each
// background paints its map's road along the way-points, with a plaza under
// each gate; the build pads, stones and towers are drawn by the game over the
// sites this leaves plain. Five landscapes take turns over the twenty maps.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/art/map_layouts.h"
#include "assets/art/modules.h"
#include "assets/art/paint.h"
#include "paths/cc_path_table.h"

namespace assets {
namespace {

using namespace palette;

// Kinds of scattered detail; each landscape names one for each of three size classes.
enum class Decor { kTuft, kFlower, kPebble, kBush, kTree, kLeaves, kCactus, kPine, kRock, kEmber };

struct Landscape {
    const char* name;
    Rgb groundA, groundB;  // large patches blend between these
    Rgb road, roadEdge;
    double grain;        // fine speckle strength
    Rgb decorA, decorB;  // foliage or detail colours
    Decor small, medium, large;
    Rgb glow;  // ashland cracks; black for none
    // A stretched noise for the ground's own texture: grass blades, packed
    // snow, ash. Cell size across and along, and strength. A size of 0 across
    // makes wind ripples in sand instead, the other size their spacing.
    double textureX, textureY, texture;
};

// Indexed by map % 5, so maps 0, 5, 10 and 15 share the first entry. The textureX 0 of the third
// entry selects the sine ripples in PaintGround.
constexpr Landscape kLandscapes[5] = {
    {"meadow", Hex(0x5f9a3c), Hex(0x7fb04a), Hex(0xc0a06c), Hex(0x6e5a3a), 0.07, Hex(0xf4e05a),
     Hex(0xffffff), Decor::kFlower, Decor::kBush, Decor::kTree, Hex(0x000000), 1.3, 4.5, 0.12},
    {"autumn", Hex(0x8a8a3a), Hex(0xa8923c), Hex(0xd2b48a), Hex(0x5a3e26), 0.08, Hex(0xe0682a),
     Hex(0xc83a22), Decor::kLeaves, Decor::kBush, Decor::kTree, Hex(0x000000), 1.3, 4.5, 0.1},
    {"desert", Hex(0xd6b478), Hex(0xe6c88e), Hex(0x8e8272), Hex(0x5a5048), 0.06, Hex(0x6a9a4a),
     Hex(0xa0876a), Decor::kPebble, Decor::kCactus, Decor::kRock, Hex(0x000000), 0, 3.0, 0.07},
    {"snow", Hex(0xdfe8f2), Hex(0xf4f8fc), Hex(0x7a6e6a), Hex(0x4a4040), 0.04, Hex(0x2f5a4a),
     Hex(0x9ab8d0), Decor::kPebble, Decor::kRock, Decor::kPine, Hex(0x000000), 14, 3.5, 0.04},
    {"ashland", Hex(0x3a3436), Hex(0x4a4240), Hex(0x8a8478), Hex(0x2a2424), 0.09, Hex(0x6a5a50),
     Hex(0x8a7a70), Decor::kPebble, Decor::kRock, Decor::kEmber, Hex(0xff6a20), 2.2, 2.2, 0.08},
};

// The kerb's outer half-width. Pad and lead-out checks keep 2 px more than this, 30 px from the
// centre line.
constexpr double kRoadHalf = 24;  // the road's half-width; pads keep 31 px from the centre line
constexpr double kEdgeHalf = 28;

struct Point {
    double x, y;  // picture pixels, y down
};

// Game positions have their origin at the picture's centre with y up; this flips y and shifts both
// axes, so (0, 0) maps to the picture's centre.
Point ToPicture(double sx, double sy) {
    return Point{kScreenW / 2.0 + sx, kScreenH / 2.0 - sy};
}

// A function-local static, built on first use and shared by every later call.
const CCPathTable& Paths() {
    static const CCPathTable table;
    return table;
}

// `map` must index a path in the table; the points keep the table's order, from the entry gate to
// the exit.
std::vector<Point> Road(int map) {
    std::vector<Point> road;
    for (const CCPosition* p : Paths().m_paths[map]) road.push_back(ToPicture(p->m_x, p->m_y));
    return road;
}

// Projects p onto the line through a and b and clamps the parameter to [0, 1] to get the nearest
// point of the segment. A zero-length segment gives the distance to a. Example: a (0, 0), b (10,
// 0), p (15, 3) gives t 1.5, clamped to 1, and a distance of hypot(5, 3) ≈ 5.83.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::fmax(0, std::fmin(1, t));
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Returns 1e9 when the road has fewer than two points, so every clearance test passes.
double RoadDistance(Point p, const std::vector<Point>& road) {
    double best = 1e9;
    for (size_t i = 0; i + 1 < road.size(); ++i) {
        best = std::fmin(best, SegmentDistance(p, road[i], road[i + 1]));
    }
    return best;
}

// Distance from a point to the nearest pad box (0 inside one).
double PadDistance(Point p, const std::vector<PadSite>& pads) {
    // With no pads the result stays 1e9.
    double best = 1e9;
    for (const PadSite& s : pads) {
        const Point c = ToPicture(s.x, s.y);
        const double dx = std::fmax(0, std::fabs(p.x - c.x) - kPadSize / 2);
        const double dy = std::fmax(0, std::fabs(p.y - c.y) - kPadSize / 2);
        best = std::fmin(best, std::hypot(dx, dy));
    }
    return best;
}

// The start of the road runs back towards the left edge, as far as no pad is
// near; the 1024-pixel field shows it leave its edge.
std::vector<Point> RoadWithApproach(const std::vector<Point>& road,
                                    const std::vector<PadSite>& pads) {
    // Steps outward in 4-px steps, in the direction from road[1] back to road[0], up to 260 px. It
    // keeps the last step that is clear of every pad by 30 px. If the first step is already too
    // close, reach stays 0 and the added point duplicates road[0].
    if (road.size() < 2) return road;
    std::vector<Point> out;
    const double dx = road[0].x - road[1].x, dy = road[0].y - road[1].y;
    const double len = std::hypot(dx, dy);
    double reach = 0;
    for (double d = 4; d <= 260; d += 4) {
        const Point p{road[0].x + dx / len * d, road[0].y + dy / len * d};
        if (PadDistance(p, pads) < kEdgeHalf + 2) break;
        reach = d;
    }
    out.push_back(Point{road[0].x + dx / len * reach, road[0].y + dy / len * reach});
    out.insert(out.end(), road.begin(), road.end());
    return out;
}

// How far the widest of the verge strokes (PaintMasks) reaches from the
// centre line.
constexpr double kVergeHalf = (2 * kEdgeHalf + 6 + 5 * 7) / 2;

// The wide window shows the whole picture: the approach goes on, straight,
// until even its verge is past the picture's edge (unless a pad is near
// first). Returns the two ends of that lead-out, from the approach's start,
// or nothing when there is nothing to add.
std::vector<Point> LeadOut(const std::vector<Point>& road, const std::vector<PadSite>& pads) {
    // The road passed in already starts with the approach point. A duplicate first point gives len
    // 0, which is caught below.
    if (road.size() < 2) return {};
    const Point from = road[0];
    const double dx = road[0].x - road[1].x, dy = road[0].y - road[1].y;
    const double len = std::hypot(dx, dy);
    if (len < 1) return {};
    // A point counts as outside only when it is more than kVergeHalf (48.5 px) past an edge, so
    // even the widest verge stroke is fully off the picture.
    const auto outside = [](Point p) {
        return p.x < -kVergeHalf || p.x > kScreenW + kVergeHalf || p.y < -kVergeHalf ||
               p.y > kScreenH + kVergeHalf;
    };
    Point to = from;
    for (double d = 4; !outside(to); d += 4) {
        const Point p{from.x + dx / len * d, from.y + dy / len * d};
        if (PadDistance(p, pads) < kEdgeHalf + 2) break;
        to = p;
    }
    // An empty result means a pad blocked the very first step.
    if (to.x == from.x && to.y == from.y) return {};
    return {from, to};
}

// Clears any earlier path first. Round joins and caps round the bends and ends, and the ends' caps
// blend into the plazas. The width stays set on the context.
void StrokeRoad(cairo_t* cr, const std::vector<Point>& road, double width) {
    cairo_new_path(cr);
    for (size_t i = 0; i < road.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr, road[i].x, road[i].y);
        } else {
            cairo_line_to(cr, road[i].x, road[i].y);
        }
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Coverage masks of the road, its kerb and its worn verge, painted with cairo
// so that their edges are antialiased.
struct RoadMasks {
    // A8 surfaces, one coverage byte per pixel; PaintGround reads them directly.
    Surface road, edge, verge;
};

// Strokes the road with its plazas into the three masks; `prepare` may clip
// each mask first.
void PaintMaskLayers(RoadMasks& m, const std::vector<Point>& road, Point start, Point end,
                     const std::function<void(cairo_t*)>& prepare) {
    {
        Context cr = MakeContext(m.verge.get());
        if (prepare) prepare(cr.get());
        // Six overlapping strokes of widths 62, 69, ..., 97 at alpha 0.16 each. Coverage builds up
        // towards the centre line: where all six overlap it is 1 - 0.84^6 ≈ 0.65.
        cairo_set_source_rgba(cr.get(), 0, 0, 0, 0.16);
        for (int k = 0; k < 6; ++k) StrokeRoad(cr.get(), road, 2 * kEdgeHalf + 6 + k * 7);
    }
    // Layer 0 is the kerb, 56 px wide with plazas of radius 38. Layer 1 is the road, 48 px wide
    // with plazas of radius 34, so the kerb shows as a 4-px rim.
    for (int layer = 0; layer < 2; ++layer) {
        Context cr = MakeContext(layer == 0 ? m.edge.get() : m.road.get());
        if (prepare) prepare(cr.get());
        const double half = layer == 0 ? kEdgeHalf : kRoadHalf;
        cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
        StrokeRoad(cr.get(), road, 2 * half);
        // Plazas under the gates.
        for (Point p : {start, end}) {
            // The stroke has consumed its path and left no current point, so each circle starts on
            // its own and is filled alone.
            cairo_arc(cr.get(), p.x, p.y, half + 10, 0, 2 * M_PI);
            cairo_fill(cr.get());
        }
    }
}

RoadMasks PaintMasks(const std::vector<Point>& road, const std::vector<Point>& leadOut, Point start,
                     Point end) {
    RoadMasks m;
    m.road = Surface(cairo_image_surface_create(CAIRO_FORMAT_A8, kScreenW, kScreenH));
    m.edge = Surface(cairo_image_surface_create(CAIRO_FORMAT_A8, kScreenW, kScreenH));
    m.verge = Surface(cairo_image_surface_create(CAIRO_FORMAT_A8, kScreenW, kScreenH));
    PaintMaskLayers(m, road, start, end, nullptr);
    // The clip is a half-plane: a huge quad whose near side is the line through `from`
    // perpendicular to the lead-out, extending `far` towards it. Inside it the masks are cleared
    // and then repainted with the longer road. Pixels on the field's side keep the first pass
    // exactly. `far` = 2 (W + H) is larger than any distance within the picture.
    if (leadOut.size() == 2) {
        // The road with its lead-out is painted anew only behind the approach's
        // start: the field's pixels do not depend on the lead-out, which only
        // the wide window shows.
        std::vector<Point> whole = road;
        whole.insert(whole.begin(), leadOut[1]);
        const Point from = leadOut[0];
        const double len = std::hypot(leadOut[1].x - from.x, leadOut[1].y - from.y);
        const double ux = (leadOut[1].x - from.x) / len, uy = (leadOut[1].y - from.y) / len;
        const double far = 2.0 * (kScreenW + kScreenH);
        PaintMaskLayers(m, whole, start, end, [&](cairo_t* cr) {
            cairo_move_to(cr, from.x - uy * far, from.y + ux * far);
            cairo_line_to(cr, from.x + uy * far, from.y - ux * far);
            cairo_rel_line_to(cr, ux * far, uy * far);
            cairo_line_to(cr, from.x - uy * far + ux * far, from.y + ux * far + uy * far);
            cairo_close_path(cr);
            cairo_clip(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        });
    }
    // Flushed before MaskReader reads the raw bytes, since cairo may still hold pending drawing.
    cairo_surface_flush(m.road.get());
    cairo_surface_flush(m.edge.get());
    cairo_surface_flush(m.verge.get());
    return m;
}

// Coverage of one A8 mask, read without a call per pixel.
class MaskReader {
public:
    explicit MaskReader(cairo_surface_t* s)
        : m_data(cairo_image_surface_get_data(s)), m_stride(cairo_image_surface_get_stride(s)) {}
    // No bounds check: x and y must lie inside the mask. The result runs from 0 to 1.
    double At(int x, int y) const { return m_data[y * m_stride + x] / 255.0; }

private:
    const unsigned char* m_data;
    int m_stride;
};

// Smoothstep from e0 to e1. e0 may exceed e1 to get a falling ramp: Smooth(70, 0, y) is 1 at y 0
// and 0 at y 70. Equal edges divide by zero.
double Smooth(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A slowly varying field sampled every few pixels and read back bilinearly:
// the broad noise layers need no per-pixel evaluation.
class CoarseField {
public:
    template <typename F>
    CoarseField(int step, F f) : m_step(step), m_w(kScreenW / step + 2), m_h(kScreenH / step + 2) {
        m_v.resize(static_cast<size_t>(m_w) * m_h);
        for (int j = 0; j < m_h; ++j) {
            for (int i = 0; i < m_w; ++i)
                m_v[static_cast<size_t>(j) * m_w + i] = f(i * step, j * step);
        }
    }
    // Bilinear read: for step 4 and x 10, i is 2 and tx 0.5, halfway between the samples at x 8
    // and 12. x and y must be non-negative and within the picture.
    double At(int x, int y) const {
        const int i = x / m_step, j = y / m_step;
        const double tx = static_cast<double>(x % m_step) / m_step;
        const double ty = static_cast<double>(y % m_step) / m_step;
        const double* row = &m_v[static_cast<size_t>(j) * m_w + i];
        const double a = row[0] + (row[1] - row[0]) * tx;
        const double b = row[m_w] + (row[m_w + 1] - row[m_w]) * tx;
        return a + (b - a) * ty;
    }

private:
    int m_step, m_w, m_h;
    std::vector<double> m_v;
};

// Ground, verge, kerb and road, pixel by pixel.
void PaintGround(cairo_surface_t* target, const Landscape& l, const RoadMasks& masks,
                 uint32_t seed) {
    const Noise patches(seed), detail(seed * 3 + 1), grain(seed * 7 + 5), cracks(seed * 11 + 9),
        texture(seed * 13 + 3);
    // Only the red channel is tested, so a black glow colour turns the fissures off; the fissures
    // field then holds 1.0 everywhere.
    const bool glowing = l.glow.r > 0;
    const CoarseField broad(4, [&](int x, int y) { return patches.Fbm(x / 210.0, y / 210.0, 3); });
    // fbm taken near 0.5 and folded with fabs traces thin winding lines where the noise crosses
    // its middle value. Below 0.012 the glow is mixed in, up to 70% on the line itself.
    const CoarseField fissures(2, [&](int x, int y) {
        return glowing ? std::fabs(cracks.Fbm(x / 140.0, y / 140.0, 3) - 0.5) : 1.0;
    });
    const MaskReader vergeMask(masks.verge.get()), edgeMask(masks.edge.get()),
        roadMask(masks.road.get());
    // The stride is in bytes; each pixel is one 32-bit word, so the target must be a 32-bit image
    // surface.
    const int stride = cairo_image_surface_get_stride(target) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target));
    for (int y = 0; y < kScreenH; ++y) {
        for (int x = 0; x < kScreenW; ++x) {
            const double n1 = broad.At(x, y);
            const double n2 = detail.At(x / 23.0, y / 23.0);
            const double n3 = grain.At(x / 3.1, y / 3.1);
            Rgb c = Mix(l.groundA, l.groundB, Smooth(0.35, 0.65, n1));
            c = Darken(c, 0.12 * (1 - n2));
            c = Lighten(c, (n3 - 0.5) * l.grain);
            // With textureX > 0 a stretched noise is sampled at x / textureX, y / textureY.
            // Otherwise sine ripples run along y + 0.3 x, warped by both noise layers, with
            // spacing set by textureY and amplitude 0.5 × (0.4 + n2).
            const double t =
                l.textureX > 0
                    ? texture.At(x / l.textureX, y / l.textureY) - 0.5
                    : 0.5 * std::sin((y + x * 0.3 + 26 * n2 + 40 * n1) / l.textureY) * (0.4 + n2);
            // Dark texture is weighted 1.4 times more than light, so the texture darkens the
            // ground on average.
            c = t > 0 ? Lighten(c, t * l.texture) : Darken(c, -t * l.texture * 1.4);
            if (glowing) {
                // Glowing fissures in the ash.
                const double f = fissures.At(x, y);
                if (f < 0.012) c = Mix(c, l.glow, (0.012 - f) / 0.012 * 0.7);
            }
            const double verge = vergeMask.At(x, y);
            const double edge = edgeMask.At(x, y);
            const double road = roadMask.At(x, y);
            // Order matters: the verge darkens the ground, then the kerb colour takes over by its
            // coverage, then the road by its own, so each antialiased edge blends into the layer
            // beneath.
            c = Darken(c, verge * 0.35);
            if (edge > 0) c = Mix(c, Darken(l.roadEdge, 0.1 * n2), edge);
            if (road > 0) {
                Rgb r =
                    Mix(Darken(l.road, 0.14), Lighten(l.road, 0.1), detail.At(x / 7.0, y / 7.0));
                r = Lighten(r, (n3 - 0.5) * 0.16);
                if (grain.At(x / 1.7 + 40, y / 1.7) > 0.82) r = Darken(r, 0.25);  // grit
                c = Mix(c, r, road);
            }
            // Frame the play field: darken the side margins and the HUD strip a little.
            const double side = Smooth(0, 90, std::max(128 - x, x - 1152));
            const double top = Smooth(70, 0, y) * 0.22;
            const double vx = (x - kScreenW / 2.0) / (kScreenW / 2.0);
            const double vy = (y - kScreenH / 2.0) / (kScreenH / 2.0);
            const double vignette = std::max(0.0, vx * vx + vy * vy - 0.55) * 0.22;
            c = Darken(c, std::min(0.6, side * 0.35 + top + vignette));
            const unsigned r8 = static_cast<unsigned>(std::clamp(c.r, 0.0, 1.0) * 255 + 0.5);
            const unsigned g8 = static_cast<unsigned>(std::clamp(c.g, 0.0, 1.0) * 255 + 0.5);
            const unsigned b8 = static_cast<unsigned>(std::clamp(c.b, 0.0, 1.0) * 255 + 0.5);
            // Packs opaque ARGB with alpha in the top byte. With full alpha no premultiplication
            // is needed.
            px[y * stride + x] = 0xff000000u | (r8 << 16) | (g8 << 8) | b8;
        }
    }
    // Marks the surface dirty, since the pixels were written directly and cairo must not use stale
    // cached data.
    cairo_surface_mark_dirty(target);
}

// Kerb stones along both sides of the road, every 13 px from `first` px past
// its start.
void Kerbs(cairo_t* cr, const std::vector<Point>& road, double first, const Landscape& l,
           Rng& rng) {
    // Spacing restarts at `first` on every segment. rng values are drawn only for stones that are
    // placed, so the random sequence depends on the road's shape.
    for (size_t i = 0; i + 1 < road.size(); ++i) {
        const Point a = road[i], b = road[i + 1];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < 1) continue;
        const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
        for (double d = first; d < len; d += 13) {
            for (int side = -1; side <= 1; side += 2) {
                // Each stone is 25.5 px from the centre line, perpendicular to the segment, on
                // both sides.
                const double x = a.x + ux * d - uy * side * (kRoadHalf + 1.5);
                const double y = a.y + uy * d + ux * side * (kRoadHalf + 1.5);
                // Skips a stone that lands within the road because of another segment, as happens
                // on the inside of a bend.
                if (RoadDistance(Point{x, y}, road) < kRoadHalf) continue;  // inside a bend
                const double r = rng.Range(2.2, 3.4);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, std::atan2(uy, ux));
                Ellipse(cr, 0, 0, r * 1.5, r);
                // The ellipse path is built under the rotation and survives the restore, so it is
                // filled and stroked in unrotated coordinates with an unscaled 1-px line.
                cairo_restore(cr);
                SetRgb(cr, Mix(l.roadEdge, l.road, rng.Range(0.2, 0.7)));
                cairo_fill_preserve(cr);
                SetRgb(cr, kInk, 0.35);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
        }
    }
}

void Plaza(cairo_t* cr, Point p, const Landscape& l) {
    for (int ring = 0; ring < 2; ++ring) {
        // The outer ring spans radii 34 to 25 with 18 stones; the inner ring spans 22 to 13 with
        // 10. Radius 34 matches the road mask's plaza.
        const double r = kRoadHalf + 10 - ring * 12;
        const int stones = ring == 0 ? 18 : 10;
        for (int i = 0; i < stones; ++i) {
            // Each stone covers 82% of its slot of the circle, leaving joints between stones.
            const double a0 = 2 * M_PI * i / stones, a1 = 2 * M_PI * (i + 0.82) / stones;
            // A new sub-path so the arc does not join the previous stone's outline.
            cairo_new_sub_path(cr);
            cairo_arc(cr, p.x, p.y, r, a0, a1);
            cairo_arc_negative(cr, p.x, p.y, r - 9, a1, a0);
            cairo_close_path(cr);
            SetRgb(cr, Mix(l.road, l.roadEdge, ring == 0 ? 0.35 : 0.1));
            cairo_fill_preserve(cr);
            SetRgb(cr, kInk, 0.35);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    cairo_arc(cr, p.x, p.y, 8, 0, 2 * M_PI);
    SetRgb(cr, Darken(l.roadEdge, 0.3));
    cairo_fill(cr);
}

void PaintDecor(cairo_t* cr, Decor d, double x, double y, double size, const Landscape& l,
                Rng& rng) {
    switch (d) {
        case Decor::kTuft:
        case Decor::kFlower:
        case Decor::kLeaves: {
            // Shared blades: five strokes of length `size` upward within ±0.7 rad of vertical.
            // Flowers and leaves add three dots, alternating decorB, decorA, decorB.
            const Rgb blade = Darken(Mix(l.groundA, l.groundB, 0.5), 0.3);
            for (int i = 0; i < 5; ++i) {
                const double a = -M_PI / 2 + rng.Range(-0.7, 0.7);
                cairo_move_to(cr, x + rng.Range(-3, 3), y);
                cairo_rel_line_to(cr, std::cos(a) * size, std::sin(a) * size);
            }
            SetRgb(cr, blade, 0.8);
            cairo_set_line_width(cr, 1.4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            if (d != Decor::kTuft) {
                for (int i = 0; i < 3; ++i) {
                    cairo_arc(cr, x + rng.Range(-5, 5), y - rng.Range(0, size), 1.8, 0, 2 * M_PI);
                    SetRgb(cr, i % 2 ? l.decorA : l.decorB);
                    cairo_fill(cr);
                }
            }
            break;
        }
        case Decor::kPebble:
            ShadowBlob(cr, x + 1, y + 1, size * 0.8, size * 0.6, 0.4);
            Ellipse(cr, x, y, size * 0.6, size * 0.45);
            FillLitPreserve(cr, l.decorB, 0.3);
            cairo_new_path(cr);
            break;
        case Decor::kBush:
        case Decor::kTree:
        case Decor::kPine: {
            ShadowBlob(cr, x + size * 0.3, y + size * 0.35, size * 1.1, size * 0.8, 0.45);
            // Three eight-pointed stars, of radius size, 0.72 size and 0.44 size, each raised 0.15
            // size. The dome shading stays centred on the base point.
            if (d == Decor::kPine) {
                for (int i = 0; i < 3; ++i) {
                    const double r = size * (1 - i * 0.28);
                    StarPath(cr, x, y - i * size * 0.15, r, r * 0.6, 8, rng.Range(0, 1));
                    SetRgb(cr, kInk, 0.5);
                    cairo_set_line_width(cr, 1.5);
                    cairo_stroke_preserve(cr);
                    FillDomePreserve(cr, x, y, r, Lighten(l.decorA, i * 0.12), 0.35);
                    cairo_new_path(cr);
                }
                cairo_arc(cr, x - size * 0.15, y - size * 0.2, size * 0.25, 0, 2 * M_PI);
                SetRgb(cr, kWhite, 0.35);
                cairo_fill(cr);
                break;
            }
            // Trees have seven lobes in a darkened ground colour; bushes have four in decorA, plus
            // four kBad-coloured dots when the landscape's small detail is flowers.
            const int lobes = d == Decor::kTree ? 7 : 4;
            const Rgb leaf = d == Decor::kTree ? Darken(l.groundA, 0.25) : l.decorA;
            for (int i = 0; i < lobes; ++i) {
                const double a = 2 * M_PI * i / lobes + rng.Range(0, 0.5);
                const double cx = x + std::cos(a) * size * 0.45, cy = y + std::sin(a) * size * 0.4;
                const double r = size * rng.Range(0.45, 0.6);
                cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
                SetRgb(cr, kInk, 0.45);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke_preserve(cr);
                FillDomePreserve(cr, cx, cy, r, i % 2 ? leaf : Lighten(leaf, 0.08), 0.35);
                cairo_new_path(cr);
            }
            if (d == Decor::kBush && l.small == Decor::kFlower) {
                for (int i = 0; i < 4; ++i) {
                    cairo_arc(cr, x + rng.Range(-size, size) * 0.5,
                              y + rng.Range(-size, size) * 0.5, 1.8, 0, 2 * M_PI);
                    SetRgb(cr, kBad);
                    cairo_fill(cr);
                }
            }
            break;
        }
        case Decor::kCactus: {
            ShadowBlob(cr, x + 3, y + 4, size * 0.7, size * 0.5, 0.4);
            cairo_arc(cr, x, y, size * 0.55, 0, 2 * M_PI);
            SetRgb(cr, kInk, 0.5);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke_preserve(cr);
            FillDomePreserve(cr, x, y, size * 0.55, l.decorA, 0.4);
            cairo_new_path(cr);
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                cairo_move_to(cr, x + std::cos(a) * size * 0.2, y + std::sin(a) * size * 0.2);
                cairo_line_to(cr, x + std::cos(a) * size * 0.5, y + std::sin(a) * size * 0.5);
            }
            SetRgb(cr, Darken(l.decorA, 0.35), 0.8);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            break;
        }
        case Decor::kRock: {
            ShadowBlob(cr, x + size * 0.3, y + size * 0.35, size, size * 0.75, 0.45);
            // 6 + rng.Int(3) sides with a random rotation.
            RegularPolygon(cr, x, y, size * 0.75, 6 + rng.Int(3), rng.Range(0, 1));
            SetRgb(cr, kInk, 0.55);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke_preserve(cr);
            FillLitPreserve(cr, l.decorB, 0.35);
            cairo_new_path(cr);
            break;
        }
        case Decor::kEmber:
            Glow(cr, x, y, size * 1.3, l.glow, 0.45);
            RegularPolygon(cr, x, y, size * 0.55, 5, rng.Range(0, 1));
            SetRgb(cr, Darken(l.groundA, 0.4));
            cairo_fill_preserve(cr);
            SetRgb(cr, l.glow, 0.8);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            break;
    }
}

// Scatters details where neither the road nor a pad is near. A detail that
// only the lead-out covers is painted to nothing: its random draws are still
// taken, so that the details after it, in the field too, do not depend on the
// lead-out.
void Scatter(cairo_t* cr, const Landscape& l, const std::vector<Point>& road,
             const std::vector<Point>& leadOut, const std::vector<PadSite>& pads, Rng& rng) {
    struct Kind {
        Decor decor;
        int count;
        double minSize, maxSize;
    };
    // Sizes range 4 to 7, 7 to 11 and 13 to 22 px. The classes are drawn in this order, so every
    // random draw follows a fixed sequence.
    const Kind kinds[] = {{l.small, 260, 4, 7}, {l.medium, 26, 7, 11}, {l.large, 20, 13, 22}};
    // A 1 x 1 surface that receives the hidden details' drawing.
    const Surface nowhere = MakeSurface(1, 1);
    const Context discarded = MakeContext(nowhere.get());
    for (const Kind& k : kinds) {
        for (int i = 0; i < k.count; ++i) {
            const double size = rng.Range(k.minSize, k.maxSize);
            // y starts at 70, below the darkened HUD strip.
            const Point p{rng.Range(0, kScreenW), rng.Range(70, kScreenH)};
            const bool inField = p.x > 128 && p.x < 1152;
            // Large things mostly stand in the margins beside the field.
            if (k.decor == l.large && inField && rng.Uniform() < 0.6) continue;
            // A detail keeps its own size plus 6 px clear of the kerb, and size plus 4 px clear of
            // any pad box.
            const double clearance = kEdgeHalf + size + 6;
            if (RoadDistance(p, road) < clearance) continue;
            if (PadDistance(p, pads) < size + 4) continue;
            // A detail the lead-out covers still calls PaintDecor, on the discarded context, so
            // its random draws are taken.
            const bool covered = leadOut.size() == 2 && RoadDistance(p, leadOut) < clearance;
            PaintDecor(covered ? discarded.get() : cr, k.decor, p.x, p.y, size, l, rng);
        }
    }
}

}  // namespace

// Returns null when the surface cannot be made. It returns a blank picture when the map's path has
// fewer than two points.
Surface PaintBackground(int map) {
    Surface picture = MakeSurface(kScreenW, kScreenH);
    if (!picture) return nullptr;
    const Landscape& l = kLandscapes[map % 5];
    const std::vector<PadSite> pads = PadSites(map);
    const std::vector<Point> path = Road(map);
    if (path.size() < 2) return picture;
    const std::vector<Point> road = RoadWithApproach(path, pads);
    const std::vector<Point> leadOut = LeadOut(road, pads);
    // The plazas go at the real gates, the path's first and last points, not at the approach's
    // start.
    const RoadMasks masks = PaintMasks(road, leadOut, path.front(), path.back());
    PaintGround(picture.get(), l, masks, 7919u * (map + 1));
    Context cr = MakeContext(picture.get());
    // The main generator feeds the field's kerbs and then the scatter.
    Rng rng(1234 + map * 101);
    Kerbs(cr.get(), road, 6, l, rng);
    // Walking back from the approach's start, the lead-out's stones keep the
    // spacing of those after it.
    Rng leadOutRng(4321 + map * 101);
    // The lead-out runs outward from the approach's start, and the approach's first stone sits 6
    // px past that start, so 7 px here keeps the 13-px spacing across the join.
    if (leadOut.size() == 2) Kerbs(cr.get(), leadOut, 13 - 6, l, leadOutRng);
    Plaza(cr.get(), path.front(), l);
    Plaza(cr.get(), path.back(), l);
    Scatter(cr.get(), l, road, leadOut, pads, rng);
    return picture;
}

void AddThumbnails(AtlasBuilder& atlas, const std::vector<Surface>& backgrounds, int first,
                   int last) {
    for (int n = first; n <= last; ++n) {
        // A pointer into `backgrounds`: the vector must stay alive and unresized until the atlas
        // runs these painters. `n` must be a valid index.
        const Surface* source = &backgrounds[n];
        atlas.Add("bk" + std::to_string(n) + "_small", 512, 384,
                  [source, n](cairo_t* cr, int, int) {
                      if (!*source) return;
                      // The central 1024 x 768 at half size, with the pads marked so the
                      // player can read the layout of the mission before choosing it.
                      cairo_save(cr);
                      cairo_scale(cr, 0.5, 0.5);
                      // The offset of -128 applies at full size after the scale, so picture x 128
                      // lands at 0. The central 1024 x 768 then fills the 512 x 384 box.
                      cairo_set_source_surface(cr, source->get(), -128, 0);
                      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
                      cairo_paint(cr);
                      cairo_restore(cr);
                      for (const PadSite& s : PadSites(n)) {
                          // The marks work from game coordinates: 512 and 384 are half of the 1024
                          // x 768 crop, then everything is halved.
                          const double x = (512 + s.x) / 2, y = (384 - s.y) / 2;
                          RoundedRect(cr, x - 9, y - 9, 18, 18, 3);
                          if (s.list == 1) {
                              cairo_set_source_rgba(cr, 0.78, 0.74, 0.92, 0.35);
                          } else {
                              cairo_set_source_rgba(cr, 0.72, 0.93, 0.94, 0.35);
                          }
                          cairo_fill_preserve(cr);
                          cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, 0.45);
                          cairo_set_line_width(cr, 1);
                          cairo_stroke(cr);
                      }
                      const std::vector<Point> road = Road(n);
                      if (road.empty()) return;
                      for (const Point& p : {road.front(), road.back()}) {
                          // Gate glows use the path without the approach, shifted by the same
                          // 128-px crop and halved.
                          Glow(cr, (p.x - 128) / 2, p.y / 2, 12, Hex(0xffb040), 0.9);
                      }
                  });
    }
}

}  // namespace assets
