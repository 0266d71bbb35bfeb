#pragma once
// A copy of what has been drawn on the surface so far, kept in a texture and
// drawn back as one quad of one texel per pixel that replaces every pixel
// below it with the copied value, alpha included: what was drawn once need
// not be shaded again while it stays the same.
#include <memory>

#include "engine/image.h"
#include "engine/texture.h"

class CCSurfaceCopy {
public:
    CCSurfaceCopy() = default;
    CCSurfaceCopy(const CCSurfaceCopy&) = delete;
    CCSurfaceCopy& operator=(const CCSurfaceCopy&) = delete;

    // Draws what the renderer has queued and copies the whole surface (the
    // renderer's size) into the texture; false, with nothing kept, when GL
    // refuses.
    bool Capture();
    // Makes the texture and copies one pixel into it, keeping no copy: the
    // first copy in a process costs the driver many frames' time, better
    // spent while loading than in the first frame of a mission. False when
    // GL refuses.
    bool WarmUp();
    // Queues the copy over the whole surface; nothing without a copy.
    void Draw();
    bool Holds() const { return m_held; }
    void Forget() { m_held = false; }

private:
    // The texture at the renderer's size, made on first use or a new size.
    bool MakeTexture();

    std::unique_ptr<CCTexture> m_texture;
    std::unique_ptr<CCImage> m_image;
    int m_width = 0;
    int m_height = 0;
    bool m_held = false;
};
