#include "world/cc_game_world.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Money is an int and prices are floats: the sum is formed in double, where every
// int and float is exact, and cut toward zero. A result beyond the int range
// stops at its end instead of wrapping; a NaN changes nothing.
int TruncateMoney(double value, int unchanged) {
    if (std::isnan(value)) return unchanged;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// TODO(world): remove with the last step that still needs the simulation classes.
void ReportNotBuilt(const char* step) {
    std::fprintf(stderr, "[world] %s: not available in this build yet\n", step);
}

}  // namespace

CCGameWorld::CCGameWorld() {
    m_selectedPadId = 0;
    // TODO(world): load the atlases "z4.xml" and "568_menubackimage.xml" and take
    // the centred loading-screen images "loading_png" and "menubackimage_m7" once
    // the texture manager exists.
}

CCGameWorld::~CCGameWorld() {
    // Later objects may refer to earlier ones (a list to its animation sets), so
    // they go first.
    while (!m_kept.empty()) m_kept.pop_back();
}

bool CCGameWorld::LoadAll() {
    return LoadImages() && CreateObjects();
}

bool CCGameWorld::LoadImages() {
    // TODO(world): the five atlases and every image field, once the texture
    // manager and CCPicture exist.
    ReportNotBuilt("LoadImages");
    return false;
}

bool CCGameWorld::CreateObjects() {
    // TODO(world): path table, animation sets, object lists, effect images,
    // combat and explosion managers before the tables; the 60 pad lists and their
    // pads, the wave manager, the fonts and the menu picture after them.
    FillDataTables();
    ReportNotBuilt("CreateObjects");
    return false;
}

bool CCGameWorld::CanAfford(float price) const {
    return static_cast<double>(m_money) - static_cast<double>(price) >= 0.0;
}

void CCGameWorld::SpendMoney(float price) {
    m_money = TruncateMoney(static_cast<double>(m_money) - static_cast<double>(price), m_money);
}

void CCGameWorld::EarnMoney(float amount) {
    m_money = TruncateMoney(static_cast<double>(m_money) + static_cast<double>(amount), m_money);
}

void CCGameWorld::LoadBackground(int /*index*/) {
    // TODO(world): release the old background picture, load the atlas and image
    // of the map and build the new picture, once CCPicture exists.
    ReportNotBuilt("LoadBackground");
}

void CCGameWorld::PlaceStones(int /*mission*/) {
    // TODO(world): spawn FreeStandingStones(mission) through
    // m_enemyList->SpawnStone(kind, x, y, 0) once the enemy list exists.
    ReportNotBuilt("PlaceStones");
}

void CCGameWorld::GeneratePadGrid(int /*map*/, float /*x0*/, float /*y0*/, int /*lastColumn*/,
                                  int /*lastRow*/, const int* /*excludedIds*/,
                                  int /*excludedCount*/, const int* /*freeIds*/,
                                  int /*freeCount*/) {
    // TODO(world): replay GeneratePadGridEntries(...) as AddPad calls on the map's
    // two pad lists once the pad lists exist. Nothing may draw from GameRand
    // before the grids, so this must not draw until it can add the pads.
    ReportNotBuilt("GeneratePadGrid");
}
