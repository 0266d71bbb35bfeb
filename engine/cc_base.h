#pragma once
// Root of every game object and object list: the play-field bounds and an age.

class CCBase {
public:
    CCBase() = default;

    // Objects beyond the outer bounds (strictly) leave play.
    float m_right = 512.0f;
    float m_outerRight = 532.0f;
    float m_left = -512.0f;
    float m_outerLeft = -532.0f;
    float m_top = 384.0f;  // y grows upwards
    float m_outerTop = 404.0f;
    float m_bottom = -384.0f;
    float m_outerBottom = -404.0f;
    // Seconds of life; each model adds its update's dt.
    float m_age = 0.0f;
};
