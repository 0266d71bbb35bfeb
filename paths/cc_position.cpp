/*
 * Fills a way-point's fields from arguments given in a different order.
 */
#include "paths/cc_position.h"

CCPosition::CCPosition(int dropFlag, float x, float y, int direction)
    : m_x(x), m_y(y), m_direction(direction), m_dropFlag(dropFlag) {}
