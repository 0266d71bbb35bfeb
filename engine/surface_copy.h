#pragma once
// A copy of what has been drawn on the surface so far, kept in a texture and
// written back over every pixel, alpha included: what was drawn once need not
// be shaded again while it stays the same. Where the GL has framebuffer
// objects the copy is taken and written back by framebuffer blits (a plain
// copy of the pixels, no shading); elsewhere it is taken by
// glCopyTexSubImage2D and drawn as one unblended quad of one texel per pixel,
// which writes the same values.
#include <memory>
#include <vector>

#include "engine/cc_box.h"
#include "engine/image.h"
#include "engine/texture.h"

class CCSurfaceCopy {
public:
    CCSurfaceCopy() = default;
    ~CCSurfaceCopy();
    CCSurfaceCopy(const CCSurfaceCopy&) = delete;
    CCSurfaceCopy& operator=(const CCSurfaceCopy&) = delete;

    // Draws what the renderer has queued and copies the whole surface (the
    // renderer's size) into the texture; false, with nothing kept, when GL
    // refuses. Without the renderer's pixel output, or while the rasterizer
    // discards, nothing was drawn and nothing is kept.
    bool Capture();
    // As Capture, but copies only the rectangles into the copy it holds
    // (the rest of it stays as it was); false, with nothing kept, when GL
    // refuses or there is no copy of the renderer's size to mend.
    bool CaptureRegions(const std::vector<CCPixelRect>& rects);
    // Makes the texture and copies one pixel into it and, where it is
    // blitted back, one pixel back onto the surface (a pixel the next frame
    // paints again), keeping no copy: the first copy and the first blit in a
    // process cost the driver many frames' time, better spent while loading
    // than in the first frame of a mission. False when GL refuses.
    bool WarmUp();
    // Writes the copy over the whole surface in the order of the renderer's
    // queue; nothing without a copy.
    void Draw();
    bool Holds() const { return m_held; }
    // Off, the copy is drawn back as a quad even where it could be blitted
    // (to compare the two).
    void SetBlits(bool on) { m_blitsAllowed = on; }

private:
    // The texture at the renderer's size, made on first use or a new size,
    // with the framebuffer it is blitted from where the GL has one.
    bool MakeTexture();
    void MakeFramebuffer();
    void DeleteFramebuffer();
    // Into the copy, by a blit where it has a framebuffer, else by
    // glCopyTexSubImage2D; and the copy back by a blit.
    void BlitIn(const CCPixelRect& rect);
    void BlitBack(int width, int height);
    void CopyIn(const CCPixelRect& rect);
    // The image's rows as the copy holds them.
    void Orient();

    std::unique_ptr<CCTexture> m_texture;
    std::unique_ptr<CCImage> m_image;
    unsigned int m_framebuffer = 0;  // 0: drawn back as a quad
    int m_width = 0;
    int m_height = 0;
    bool m_held = false;
    bool m_blitsAllowed = true;
    bool m_blitted = false;  // the copy held was blitted in (top row first)
};
