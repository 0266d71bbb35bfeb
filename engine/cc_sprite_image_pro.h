#pragma once
// One animation frame, built once per animation set and shared by every object
// that plays the set. The double-speed mode scales m_frameTime in place.

class CCImage;

class CCSpriteImagePro {
public:
    CCSpriteImagePro(int index, CCImage* image, float frameTime)
        : m_index(index), m_image(image), m_frameTime(frameTime) {}

    int m_index;        // tower sets keep the tower level here, other sets 0
    CCImage* m_image;   // not owned
    float m_frameTime;  // seconds
};
