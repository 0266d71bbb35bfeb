#include "paths/cc_path_table.h"

#include "paths/path_content.h"

static_assert(paths::kGateMapCount == CCPathTable::kGateMaps, "one gate entry per gate map");

namespace {

// Maps 50 to 59 run along the axes and every point names the way its segment
// leaves it. Maps 0 to 19 run in any direction and all carry "towards +y";
// enemies steer by the coordinates alone, so the code is only kept.
int DirectionOf(const paths::MapRoute& route, int point) {
    if (point == route.pointCount - 1) return PATH_LAST_POINT;
    if (route.map < kFreeMapNumbers.first) return PATH_TOWARDS_PLUS_Y;
    const int* here = route.xy + 2 * point;
    const int dx = here[2] - here[0];
    const int dy = here[3] - here[1];
    if (dx != 0) return dx > 0 ? PATH_TOWARDS_PLUS_X : PATH_TOWARDS_MINUS_X;
    return dy > 0 ? PATH_TOWARDS_PLUS_Y : PATH_TOWARDS_MINUS_Y;
}

}  // namespace

CCPathTable::CCPathTable() {
    for (const paths::MapRoute& route : paths::kMapRoutes) {
        for (int i = 0; i < route.pointCount; ++i) {
            const int dropFlag = i == 0 ? route.firstDropFlag : 1;
            AppendPoint(route.map, dropFlag, static_cast<float>(route.xy[2 * i]),
                        static_cast<float>(route.xy[2 * i + 1]), DirectionOf(route, i));
        }
    }
    for (int map = 0; map < kGateMaps; ++map) {
        const paths::GateEntry& gate = paths::kGates[map];
        m_startX[map] = static_cast<float>(gate.startX);
        m_startY[map] = static_cast<float>(gate.startY);
        m_endX[map] = static_cast<float>(gate.endX);
        m_endY[map] = static_cast<float>(gate.endY);
        m_startArrowX[map] = m_startX[map] + paths::kStartArrowDX;
        m_startArrowY[map] = m_startY[map];
        m_endArrowX[map] = m_endX[map] + gate.endArrowDX;
        m_endArrowY[map] = m_endY[map] + gate.endArrowDY;
        m_startArrowAngle[map] = paths::kStartArrowAngle;
        m_endArrowAngle[map] = gate.endArrowAngle;
    }
}

void CCPathTable::AppendPoint(int map, int dropFlag, float x, float y, int direction) {
    m_points.push_back(std::make_unique<CCPosition>(dropFlag, x, y, direction));
    m_paths[map].push_back(m_points.back().get());
}
