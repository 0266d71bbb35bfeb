#pragma once
// The hit test of pads, menu buttons and the enemy pick: a point strictly
// inside the w by h box centred on (cx, cy).
inline bool IsInsideCentredBox(float px, float py, float cx, float cy, float w, float h) {
    return cx - w / 2 < px && px < cx + w / 2 && cy - h / 2 < py && py < cy + h / 2;
}

// The screen rectangle a drawing may touch (centred pixels, y up), for
// telling whether two drawings can share a pixel.
struct CCScreenBox {
    float minX = 0.0f, minY = 0.0f, maxX = -1.0f, maxY = -1.0f;  // empty when made

    bool IsEmpty() const { return maxX < minX || maxY < minY; }
    // The box of a quad's four corners (x, y pairs).
    static CCScreenBox OfCorners(const float (&corners)[8]) {
        CCScreenBox box{corners[0], corners[1], corners[0], corners[1]};
        for (int i = 2; i < 8; i += 2) {
            box.Include(corners[i], corners[i + 1]);
        }
        return box;
    }
    static CCScreenBox AroundPoint(float x, float y, float radius) {
        return CCScreenBox{x - radius, y - radius, x + radius, y + radius};
    }
    void Include(float x, float y) {
        if (IsEmpty()) {
            *this = CCScreenBox{x, y, x, y};
            return;
        }
        minX = x < minX ? x : minX;
        minY = y < minY ? y : minY;
        maxX = x > maxX ? x : maxX;
        maxY = y > maxY ? y : maxY;
    }
    void Include(const CCScreenBox& other) {
        if (!other.IsEmpty()) {
            Include(other.minX, other.minY);
            Include(other.maxX, other.maxY);
        }
    }
    // True when the boxes come within a pixel of each other: a quad may
    // touch the pixel its edge passes through.
    bool NearlyTouches(const CCScreenBox& other) const {
        return !IsEmpty() && !other.IsEmpty() && minX - 1.0f < other.maxX &&
               other.minX - 1.0f < maxX && minY - 1.0f < other.maxY && other.minY - 1.0f < maxY;
    }
};

// A whole number of pixels or cells worked out from a box: `v` (already
// rounded) clamped to [lo, hi] before it becomes an int, since a float beyond
// int's range has no defined conversion; not a number gives `lo`.
inline int ClampedToInt(float v, int lo, int hi) {
    if (!(v >= static_cast<float>(lo))) return lo;
    if (v >= static_cast<float>(hi)) return hi;
    return static_cast<int>(v);
}

// A rectangle of surface pixels, counted from the bottom-left corner as GL
// counts them.
struct CCPixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
