#pragma once
// One textured quad of the lightning and beam meshes: four corners in the order
// the renderer maps an image onto them (top-left, top-right, bottom-left,
// bottom-right), as (x, y) pairs.
//
// The meshes are strips: every quad's top edge is the previous quad's bottom
// edge, and each quad carries the whole image stretched over its own length.
// They are laid out in a local frame (origin at the shooter, the far end on
// the negative y axis) and then turned and moved into place.
struct CCQuad {
    enum Corner { TOP_LEFT = 0, TOP_RIGHT = 1, BOTTOM_LEFT = 2, BOTTOM_RIGHT = 3 };

    float X(int corner) const { return m_corners[2 * corner]; }
    float Y(int corner) const { return m_corners[2 * corner + 1]; }
    void SetCorner(int corner, float x, float y) {
        m_corners[2 * corner] = x;
        m_corners[2 * corner + 1] = y;
    }

    // A first quad: its top edge from (-topHalf, 0) to (topHalf, 0), its bottom
    // edge from (bottomLeftX, bottomY) to (bottomRightX, bottomY).
    void Start(float topHalf, float bottomLeftX, float bottomRightX, float bottomY) {
        SetCorner(TOP_LEFT, -topHalf, 0.0f);
        SetCorner(TOP_RIGHT, topHalf, 0.0f);
        SetCorner(BOTTOM_LEFT, bottomLeftX, bottomY);
        SetCorner(BOTTOM_RIGHT, bottomRightX, bottomY);
    }
    // The next quad of a strip: its top edge is `previous`'s bottom edge, its
    // bottom edge that top edge moved by `offset` across and `length` along.
    void Continue(const CCQuad& previous, float offset, float length) {
        TakeTop(previous);
        BottomFromTopOf(*this, offset, length);
    }
    // As Continue, but the bottom edge is `guide`'s top edge moved instead (the
    // second strand of a beam follows the first).
    void ContinueBeside(const CCQuad& previous, const CCQuad& guide, float offset, float length) {
        TakeTop(previous);
        BottomFromTopOf(guide, offset, length);
    }
    // The last quad of a strip: from `previous`'s bottom edge to the edge from
    // (-halfWidth, -length) to (halfWidth, -length).
    void Finish(const CCQuad& previous, float halfWidth, float length) {
        TakeTop(previous);
        SetCorner(BOTTOM_LEFT, -halfWidth, -length);
        SetCorner(BOTTOM_RIGHT, halfWidth, -length);
    }
    // The quad with its left corners moved by -top (top edge) and -bottom
    // (bottom edge) in x, and its right corners by the same amounts the other way.
    CCQuad Widened(float top, float bottom) const {
        CCQuad wide = *this;
        wide.m_corners[2 * TOP_LEFT] -= top;
        wide.m_corners[2 * TOP_RIGHT] += top;
        wide.m_corners[2 * BOTTOM_LEFT] -= bottom;
        wide.m_corners[2 * BOTTOM_RIGHT] += bottom;
        return wide;
    }

    float m_corners[8];

private:
    void TakeTop(const CCQuad& previous) {
        SetCorner(TOP_LEFT, previous.X(BOTTOM_LEFT), previous.Y(BOTTOM_LEFT));
        SetCorner(TOP_RIGHT, previous.X(BOTTOM_RIGHT), previous.Y(BOTTOM_RIGHT));
    }
    void BottomFromTopOf(const CCQuad& guide, float offset, float length) {
        SetCorner(BOTTOM_LEFT, guide.X(TOP_LEFT) + offset, guide.Y(TOP_LEFT) - length);
        SetCorner(BOTTOM_RIGHT, guide.X(TOP_RIGHT) + offset, guide.Y(TOP_RIGHT) - length);
    }
};

// Widens a whole strip into `wide`: every edge by `width`, except the first
// quad's top edge (by `firstTop`) and the last quad's bottom edge (by
// `lastBottom`), so that the wide strip stays a strip.
inline void WidenStrip(const CCQuad* strip, CCQuad* wide, int count, float width, float firstTop,
                       float lastBottom) {
    for (int i = 0; i < count; ++i) {
        wide[i] = strip[i].Widened(i == 0 ? firstTop : width, i == count - 1 ? lastBottom : width);
    }
}

// Turns the local frame so that its negative y axis points along a heading, and
// moves its origin to the shooter. One cosine and one sine serve every corner.
struct CCStripPlacement {
    CCStripPlacement(float heading, float x, float y);
    void Place(CCQuad* strip, int count) const;

    float m_cos;
    float m_sin;
    float m_x;
    float m_y;
};
