#pragma once
// A screen button: a box in centred pixels (x to the right, y up). The cursor
// hits it only strictly inside, so a cursor on an edge misses.
struct CCButtonBox {
    float left;
    float right;
    float bottom;
    float top;

    bool Contains(float x, float y) const { return x > left && x < right && y > bottom && y < top; }
};
