#pragma once
// The hit test of pads, menu buttons and the enemy pick: a point strictly
// inside the w by h box centred on (cx, cy).
inline bool IsInsideCentredBox(float px, float py, float cx, float cy, float w, float h) {
    return cx - w / 2 < px && px < cx + w / 2 && cy - h / 2 < py && py < cy + h / 2;
}
