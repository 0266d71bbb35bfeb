#pragma once
// The playing screen's still layer: the level background, the empty pads and
// the bases of built towers, which change only when a pad is built or sold,
// the level or the surface changes. Drawn once and copied, the layer is then
// written back each frame (a framebuffer blit, or one opaque quad of one
// texel per pixel) instead of being shaded again.
//
// The layer draws its pads before everything the frame draws before them:
// what the caller draws between the layer and the pads (on the playing
// screen the gates, arrows and coins), whose boxes it hands the layer, and
// the rings and turrets of the pads drawn earlier. That leaves every pixel as
// it was only where none of those touches the pad. A pad image that something
// drawn before it may touch is left out of the layer and drawn in its place,
// and so is the base of a ring tower, whose ring lies under it.
#include <string>
#include <vector>

#include "engine/cc_box.h"
#include "engine/image.h"
#include "engine/surface_copy.h"
#include "towers/cc_pad_record.h"

class CCGameWorld;
class CCPadList;
class CCPicture;
class CCRenderer;

class CCStillLayer {
public:
    // Draws the layer: the background and the empty pads and tower bases of
    // both lists that no box of `drawnBefore` (every box the frame draws
    // after the layer and before the pads) and no pad drawing before them may
    // touch. Without a background that covers the surface opaquely, or while
    // off, draws the background alone.
    void Draw(CCGameWorld& world, const std::vector<CCScreenBox>& drawnBefore, CCPadList& pads,
              CCPadList& pads2);
    // One mark per active pad of list 0 or 1: its empty pad image or its
    // base was drawn by the layer.
    const std::vector<char>& Held(int list) const { return m_held[list]; }

    // Readies the copy while loading, so that the first mission's first
    // frame does not wait for the driver; holds no copy afterwards.
    void Prepare();

    // Off, the screen draws as if there were no layer (to compare with).
    void SetEnabled(bool on) { m_enabled = on; }
    // Off, the copy is drawn back as a quad even where the GL could blit it.
    void SetBlits(bool on) { m_copy.SetBlits(on); }
    // How often the layer was drawn and copied (whole or mended), of those
    // how often mended, and how often drawn from the copy.
    int Copies() const { return m_copies; }
    int Mends() const { return m_mends; }
    int Reuses() const { return m_reuses; }

private:
    // The background picture as the layer draws it, in its image's colour.
    struct Background {
        const CCImage* image = nullptr;
        CCColor colour;
        float x = 0.0f, y = 0.0f, scaleX = 0.0f, scaleY = 0.0f, angle = 0.0f;
        bool operator==(const Background& o) const;
    };
    // A pad's own image that the layer holds, in the colour it was drawn in.
    struct HeldPad {
        CCPadImage image;
        CCColor colour;
        bool operator==(const HeldPad& o) const;
    };
    // Everything the layer's pixels depend on.
    struct Key {
        std::string backgroundName;
        unsigned int backgroundTexture = 0;
        Background background;
        float uv[4] = {};
        float width = 0.0f, height = 0.0f;
        bool linear = true;
        std::vector<HeldPad> pads;
        bool operator==(const Key& o) const;
        bool SameButPads(const Key& o) const;
    };

    // The steps of Draw. The key of the background and the surface; false
    // when the background does not cover the surface opaquely, so that the
    // layer would depend on what lay below it.
    static bool KeyOfBackground(const CCPicture& picture, const CCRenderer& renderer, Key& key);
    // The pads the layer holds, marked in m_held and added to the key: those
    // that nothing drawn before them comes near, in the order they are drawn.
    void HoldPads(const std::vector<CCScreenBox>& drawnBefore, CCPadList* const (&lists)[2],
                  Key& key);
    // One pad: true when the layer holds its image. `before` holds the boxes
    // drawn before it and receives what the pad draws after the layer.
    static bool HoldPad(const CCPadRecord& pad, std::vector<CCScreenBox>& before, Key& key);
    // The whole layer drawn and copied.
    void DrawWhole(Key key, CCPicture& picture);
    // When no more than a few pads came or went since the copy, the copy is
    // drawn back, the layer drawn again inside their rectangles alone and
    // those copied in: the pixels of a whole copy for a fraction of its
    // shading. False, having drawn nothing, where the whole must be drawn.
    bool Mend(const Key& key, CCPicture& picture);

    CCSurfaceCopy m_copy;
    Key m_key;
    std::vector<char> m_held[2];
    bool m_enabled = true;
    bool m_unavailable = false;
    int m_copies = 0;
    int m_mends = 0;
    int m_reuses = 0;
};
