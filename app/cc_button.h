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

// A button that its screen draws, as one row of the screen's table that both
// the click test and the drawing read: the box a click must fall in, where the
// button's picture is drawn and, for a plate with a label, the label and where
// it starts.
struct CCScreenButton {
    CCButtonBox hit;
    float x;
    float y;
    const char* label = nullptr;
    float labelX = 0.0f;
    float labelY = 0.0f;
};
