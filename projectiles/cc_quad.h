#pragma once
// One textured quad of the lightning and beam meshes: four corners in the order
// the renderer maps an image onto them (top-left, top-right, bottom-left,
// bottom-right), as (x, y) pairs.
struct CCQuad {
    float m_corners[8];
};
