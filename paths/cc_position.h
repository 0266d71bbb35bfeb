#pragma once

// One way-point of an enemy path. The constructor takes the drop flag first and
// the direction last, unlike the field order; callers throughout the game rely on
// that argument order.
class CCPosition {
public:
    CCPosition(int dropFlag, float x, float y, int direction);

    float m_x;        // pixels, origin at the screen centre, x to the right
    float m_y;        // pixels, y up
    int m_direction;  // CCPathDirection of the segment that leaves this point
    int m_dropFlag;   // 1: an enemy that reached this point may drop a coin
};

// Direction codes of CCPosition::m_direction.
enum CCPathDirection {
    PATH_TOWARDS_MINUS_X = 0,
    PATH_TOWARDS_PLUS_X = 1,
    PATH_TOWARDS_PLUS_Y = 2,
    PATH_TOWARDS_MINUS_Y = 3,
    PATH_LAST_POINT = 4,
};
