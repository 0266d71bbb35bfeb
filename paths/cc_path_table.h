#pragma once
#include <memory>
#include <vector>

#include "kinds/kind_ranges.h"
#include "paths/cc_position.h"

// The way-point path of every map and, for maps 0 to 19, the gates and arrows
// that the playing screen draws at both ends. Built once with the world and
// read unchanged afterwards; readers index the fields directly by map number.
class CCPathTable {
public:
    static constexpr int kMapSlots = kMapSlotCount;            // index = map number
    static constexpr int kGateMaps = kGateMapNumbers.Count();  // maps 0 to 19 have gates

    CCPathTable();
    CCPathTable(const CCPathTable&) = delete;
    CCPathTable& operator=(const CCPathTable&) = delete;

    std::vector<CCPosition*> m_paths[kMapSlots];   // route set 1
    std::vector<CCPosition*> m_paths2[kMapSlots];  // route set 2, left empty
    float m_startX[kGateMaps];
    float m_startY[kGateMaps];
    float m_endX[kGateMaps];
    float m_endY[kGateMaps];
    float m_startArrowX[kGateMaps];
    float m_startArrowY[kGateMaps];
    float m_endArrowX[kGateMaps];
    float m_endArrowY[kGateMaps];
    float m_startArrowAngle[kGateMaps];  // radians, counter-clockwise, y up
    float m_endArrowAngle[kGateMaps];

private:
    void AppendPoint(int map, int dropFlag, float x, float y, int direction);

    // The way-points live as long as the table; the path vectors hold plain
    // pointers into this store.
    std::vector<std::unique_ptr<CCPosition>> m_points;
};
