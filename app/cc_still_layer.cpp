#include "app/cc_still_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer.h"
#include "engine/texture.h"
#include "towers/cc_pad_list.h"
#include "world/cc_game_world.h"
#include "world/cc_picture.h"

namespace {

bool SameColour(const CCColor& a, const CCColor& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Drawn over the whole surface with every texel opaque at full colour: the
// frame's pixels then do not depend on what lay below (the clear colour).
bool OpaqueOverTheWholeSurface(const CCImage& image, const float (&corners)[8],
                               const CCRenderer& renderer) {
    const CCScreenBox box = CCScreenBox::OfCorners(corners);
    const bool upright = corners[0] == corners[4] && corners[2] == corners[6] &&
                         corners[1] == corners[3] && corners[5] == corners[7];
    const float w = renderer.GetWidth() / 2.0f, h = renderer.GetHeight() / 2.0f;
    return upright && box.minX <= -w && box.maxX >= w && box.minY <= -h && box.maxY >= h &&
           image.m_texture->m_opaque && image.m_color.a >= 1.0f;
}

// The surface pixels a quad with that box may write, with a pixel around
// them for the filter's reach, inside the surface.
CCPixelRect PixelsUnder(const CCScreenBox& box, int width, int height) {
    const float w = static_cast<float>(width) / 2.0f, h = static_cast<float>(height) / 2.0f;
    // Clamped one past the surface either way, so that a box beside it
    // still comes out empty.
    const int x0 = std::max(0, ClampedToInt(std::floor(box.minX + w), -1, width + 1) - 1);
    const int y0 = std::max(0, ClampedToInt(std::floor(box.minY + h), -1, height + 1) - 1);
    const int x1 = std::min(width, ClampedToInt(std::ceil(box.maxX + w), -2, width) + 1);
    const int y1 = std::min(height, ClampedToInt(std::ceil(box.maxY + h), -2, height) + 1);
    return CCPixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Beyond this share of the surface, mending costs about what a whole copy does.
constexpr int kMostMendedShare = 4;  // a quarter

}  // namespace

bool CCStillLayer::Background::operator==(const Background& o) const {
    return image == o.image && SameColour(colour, o.colour) && x == o.x && y == o.y &&
           scaleX == o.scaleX && scaleY == o.scaleY && angle == o.angle;
}

bool CCStillLayer::HeldPad::operator==(const HeldPad& o) const {
    return image == o.image && SameColour(colour, o.colour);
}

bool CCStillLayer::Key::SameButPads(const Key& o) const {
    return backgroundName == o.backgroundName && backgroundTexture == o.backgroundTexture &&
           background == o.background && uv[0] == o.uv[0] && uv[1] == o.uv[1] && uv[2] == o.uv[2] &&
           uv[3] == o.uv[3] && width == o.width && height == o.height && linear == o.linear;
}

bool CCStillLayer::Key::operator==(const Key& o) const {
    return SameButPads(o) && pads == o.pads;
}

bool CCStillLayer::Mend(const Key& key, CCPicture& picture) {
    if (!m_copy.Holds() || !key.SameButPads(m_key)) {
        return false;
    }
    // The pads in both keep their order, so outside the pixels of those that
    // came or went the new layer is the old one.
    std::vector<HeldPad> changed, keptOld, keptNew;
    for (const HeldPad& pad : m_key.pads) {
        const bool kept = std::find(key.pads.begin(), key.pads.end(), pad) != key.pads.end();
        (kept ? keptOld : changed).push_back(pad);
    }
    for (const HeldPad& pad : key.pads) {
        const bool kept = std::find(m_key.pads.begin(), m_key.pads.end(), pad) != m_key.pads.end();
        (kept ? keptNew : changed).push_back(pad);
    }
    if (keptOld.size() != keptNew.size() ||
        !std::equal(keptOld.begin(), keptOld.end(), keptNew.begin())) {
        return false;
    }
    const int width = static_cast<int>(key.width), height = static_cast<int>(key.height);
    std::vector<CCPixelRect> rects;
    long area = 0;
    for (const HeldPad& pad : changed) {
        const CCPixelRect rect = PixelsUnder(pad.image.Box(), width, height);
        if (rect.width == 0 || rect.height == 0) continue;
        rects.push_back(rect);
        area += static_cast<long>(rect.width) * rect.height;
    }
    if (area * kMostMendedShare > static_cast<long>(width) * height) {
        return false;
    }
    std::vector<CCScreenBox> boxes;
    for (const HeldPad& pad : key.pads) boxes.push_back(pad.image.Box());
    CCRenderer* renderer = CCRenderer::GetInstance();
    m_copy.Draw();
    for (const CCPixelRect& rect : rects) {
        // The whole layer, as a whole copy draws it, but only these pixels.
        renderer->SetClip(&rect);
        picture.Draw();
        const float w = key.width / 2.0f, h = key.height / 2.0f;
        const CCScreenBox clip{rect.x - w, rect.y - h, rect.x + rect.width - w,
                               rect.y + rect.height - h};
        for (std::size_t i = 0; i < key.pads.size(); ++i) {
            if (boxes[i].NearlyTouches(clip)) key.pads[i].image.Draw();
        }
    }
    renderer->SetClip(nullptr);
    if (!m_copy.CaptureRegions(rects)) {
        // Drawn in full this time; from now on the screen draws as before.
        m_unavailable = true;
        m_key = Key{};
        return true;
    }
    m_key = key;
    ++m_copies;
    ++m_mends;
    return true;
}

void CCStillLayer::Draw(CCGameWorld& world, const std::vector<CCScreenBox>& drawnBefore,
                        CCPadList& pads, CCPadList& pads2) {
    CCPadList* const lists[2] = {&pads, &pads2};
    for (int l = 0; l < 2; ++l) {
        m_held[l].assign(lists[l]->m_activePads.size(), 0);
    }
    CCRenderer* renderer = CCRenderer::GetInstance();
    CCPicture* picture = world.m_backgroundPicture;
    if (!renderer || !picture) {
        return;
    }
    Key key;
    if (!m_enabled || m_unavailable || !KeyOfBackground(*picture, *renderer, key)) {
        picture->Draw();
        return;
    }
    HoldPads(drawnBefore, lists, key);
    if (m_copy.Holds() && key == m_key) {
        m_copy.Draw();
        ++m_reuses;
        return;
    }
    if (!Mend(key, *picture)) {
        DrawWhole(std::move(key), *picture);
    }
}

bool CCStillLayer::KeyOfBackground(const CCPicture& picture, const CCRenderer& renderer, Key& key) {
    CCImage* image = picture.m_image;
    if (!image || !image->m_texture) {
        return false;
    }
    float corners[8];
    CCRenderer::ImageCorners(*image, picture.m_x, picture.m_y, picture.m_angle, picture.m_scaleX,
                             picture.m_scaleY, corners);
    if (!OpaqueOverTheWholeSurface(*image, corners, renderer)) {
        return false;
    }
    key.backgroundName = picture.m_name;
    key.backgroundTexture = image->m_texture->m_id;
    key.background = {image,          image->m_color,   picture.m_x,
                      picture.m_y,    picture.m_scaleX, picture.m_scaleY,
                      picture.m_angle};
    key.uv[0] = image->m_uMin;
    key.uv[1] = image->m_vMin;
    key.uv[2] = image->m_uMax;
    key.uv[3] = image->m_vMax;
    key.width = renderer.GetWidth();
    key.height = renderer.GetHeight();
    key.linear = renderer.GetLinearFilter();
    return true;
}

void CCStillLayer::HoldPads(const std::vector<CCScreenBox>& drawnBefore,
                            CCPadList* const (&lists)[2], Key& key) {
    // What the frame draws before the pads, then each pad in turn: a pad
    // may move below all of them only if none of them comes near it.
    std::vector<CCScreenBox> before = drawnBefore;
    for (int l = 0; l < 2; ++l) {
        const std::vector<CCPadRecord*>& active = lists[l]->m_activePads;
        for (std::size_t i = 0; i < active.size(); ++i) {
            m_held[l][i] = HoldPad(*active[i], before, key) ? 1 : 0;
        }
    }
}

bool CCStillLayer::HoldPad(const CCPadRecord& pad, std::vector<CCScreenBox>& before, Key& key) {
    const bool built = pad.m_state == PAD_BUILT;
    const CCPadImage image = pad.OwnImage();
    if (image.overRing || !image.Drawable()) {
        // A ring tower's ring lies under its base, and turns on and off;
        // a pad without an image of its own draws no more than its tower.
        if (built) before.push_back(pad.DrawnBox());
        return false;
    }
    const CCScreenBox box = image.Box();
    for (const CCScreenBox& other : before) {
        if (other.NearlyTouches(box)) {
            // Drawn in its place, after the layer.
            before.push_back(built ? pad.DrawnBox() : box);
            return false;
        }
    }
    key.pads.push_back({image, image.image->m_color});
    if (built) {
        before.push_back(pad.CurrentTower()->DrawnBox());  // its turret
    }
    return true;
}

void CCStillLayer::DrawWhole(Key key, CCPicture& picture) {
    picture.Draw();
    for (const HeldPad& pad : key.pads) {
        pad.image.Draw();
    }
    if (m_copy.Capture()) {
        m_key = std::move(key);
        ++m_copies;
    } else {
        // Drawn directly this time; from now on the screen draws as before.
        m_unavailable = true;
        m_key = Key{};
    }
}

void CCStillLayer::Prepare() {
    if (m_enabled && !m_unavailable && !m_copy.WarmUp()) {
        // As when a copy is refused: the screen draws as before.
        m_unavailable = true;
    }
}
