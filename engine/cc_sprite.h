#pragma once
// The fields every drawable model shares. The model constructors fill them.
#include "engine/cc_base.h"

class CCGameWorld;

class CCSprite : public CCBase {
public:
    CCSprite() = default;

    CCGameWorld* m_world = nullptr;  // not owned
    float m_x = 0.0f;
    float m_y = 0.0f;  // y up
    float m_z = -500.0f;
    float m_stepX = 0.0f;  // displacement of the current update
    float m_stepY = 0.0f;
    int m_active = 0;  // 1 while in play; a list returns inactive objects to its pool
    float m_speed = 0.0f;
    float m_power = 1.0f;
    // Degrees, counter-clockwise from +x; images are drawn at heading - 90.
    float m_heading = 0.0f;
};
