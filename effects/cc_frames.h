#pragma once
// Reading the shared frame vectors of the animation sets. A set may be missing
// or shorter than expected (an image that failed to load leaves its set empty),
// so every lookup is bounds-checked and yields nothing rather than failing.
#include <vector>

#include "engine/cc_sprite_image_pro.h"

class CCImage;

// The image of frame `frame`, or null when there is no such frame.
inline CCImage* FrameImage(const std::vector<CCSpriteImagePro*>& frames, int frame) {
    if (frame < 0 || frame >= static_cast<int>(frames.size()) || !frames[frame]) {
        return nullptr;
    }
    return frames[frame]->m_image;
}

// Advances a cycle of frames 0 to `last` (three frames unless told otherwise)
// once `frameTime` has passed the current frame's time, strictly, and restarts
// the time; true when it stepped.
inline bool StepFrameCycle(const std::vector<CCSpriteImagePro*>& frames, int& frame,
                           float& frameTime, int last = 2) {
    if (frame < 0 || frame >= static_cast<int>(frames.size()) || !frames[frame] ||
        !(frames[frame]->m_frameTime < frameTime)) {
        return false;
    }
    frame = frame >= last ? 0 : frame + 1;
    frameTime = 0.0f;
    return true;
}

// Multiplies the frame times of the first `count` frames in place; the
// double-speed switches use 0.5 and 2, which are exact in floating point.
inline void ScaleFrameTimes(std::vector<CCSpriteImagePro*>& frames, int count, float factor) {
    for (int i = 0; i < count && i < static_cast<int>(frames.size()); ++i) {
        if (frames[i]) {
            frames[i]->m_frameTime *= factor;
        }
    }
}
