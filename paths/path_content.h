#pragma once
// The fixed map content behind CCPathTable: way-points as whole pixels and the
// gate table of maps 0 to 19.
#include "kinds/kind_ranges.h"

namespace paths {

struct MapRoute {
    int map;
    int firstDropFlag;  // drop flag of point 0; every later point carries 1
    const int* xy;      // x,y pairs in path order
    int pointCount;
};

struct GateEntry {
    int startX, startY;
    int endX, endY;
    int endArrowDX, endArrowDY;  // end arrow = end gate + this offset
    float endArrowAngle;
};

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr int kStartArrowDX = 60;
constexpr float kStartArrowAngle = -kHalfPi;  // every path leaves its start towards +x

constexpr int kGateMapCount = kGateMapNumbers.Count();
constexpr int kFreeMapCount = kFreeMapNumbers.Count();  // maps 50 to 59
constexpr int kRouteCount = kGateMapCount + kFreeMapCount;

extern const MapRoute kMapRoutes[kRouteCount];
extern const GateEntry kGates[kGateMapCount];

}  // namespace paths
