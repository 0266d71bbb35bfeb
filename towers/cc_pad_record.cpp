/*
 * Routes each build pad's drawing, boxes and level queries through the tower of the pad's current
 * kind. That tower is found by subtracting the family's base from the kind to index the pad's
 * tower array. The family constants supply that base, the empty pad image and the scales. Anything
 * that needs a tower returns an empty or zero result when the kind lies outside the family or
 * AddPad has not yet made the towers.
 */
#include "towers/cc_pad_record.h"

#include "engine/image.h"
#include "engine/renderer.h"
#include "world/cc_game_world.h"

const CCPadFamily kPadFamily1 = {
    0, 1, 0.5f, {0.6f, 0.6f, 0.6f, 0.5f, 0.5f, 0.5f}, {0.6f, 0.5f, 0.9f, 1.0f}};
// Family 2 starts at kind 6, so kind 8 reads baseScales[2] and m_towers[2].
const CCPadFamily kPadFamily2 = {
    6, 2, 0.48f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.8f, 1.0f, 1.0f}};

namespace {
// Rows 0 to 5 place the six build buttons in two rows of three; row 6 is the sell button and row 7
// the upgrade button, as kSellButton and kUpgradeButton number them.
constexpr float kButtonOffsets[CCPadRecord::kButtons][2] = {
    {-45.0f, 30.0f}, {0.0f, 30.0f},   {45.0f, 30.0f}, {-45.0f, -30.0f},
    {0.0f, -30.0f},  {45.0f, -30.0f}, {0.0f, -40.0f}, {0.0f, 40.0f},
};
constexpr float kLevelMarkOffsetX = -7.0f;
}  // namespace

CCScreenBox CCPadImage::Box() const {
    if (!Drawable()) {
        return CCScreenBox{};
    }
    float corners[8];
    // Unturned and scaled equally on both axes, just as Draw puts it on screen, so the box covers
    // the drawn pixels.
    CCRenderer::ImageCorners(*image, x, y, 0.0f, scale, scale, corners);
    return CCScreenBox::OfCorners(corners);
}

void CCPadImage::Draw() const {
    if (CCRenderer* renderer = CCRenderer::GetInstance()) {
        CCWholeImages whole;
        renderer->DrawImage(image, x, y, 0.0f, scale, scale);
    }
}

CCPadRecord::CCPadRecord(CCGameWorld* world, const CCPadFamily& family)
    : m_world(world), m_family(&family) {
    for (int i = 0; i < kButtons; ++i) {
        m_buttonOffsets[i][0] = kButtonOffsets[i][0];
        m_buttonOffsets[i][1] = kButtonOffsets[i][1];
    }
}

CCModel2DTower* CCPadRecord::TowerOfKind(int kind) const {
    // A kind outside the family gives null before any indexing; a slot still empty inside it also
    // gives null.
    return HasKindOfFamily(kind) ? m_towers[kind - m_family->base].get() : nullptr;
}

void CCPadRecord::Update(float dt) {
    CCModel2DTower* tower = CurrentTower();
    if (m_state == PAD_BUILT && tower) {
        tower->Update(dt);
    }
}

void CCPadRecord::Draw(bool withBase) {
    CCModel2DTower* tower = CurrentTower();
    if (!tower || !CCRenderer::GetInstance()) {
        return;
    }
    // The ring goes first so the base covers it, which overRing records in the pad image.
    if (RingKind()) {
        tower->DrawRing();
    }
    if (withBase) {
        BaseImage().Draw();
    }
    tower->Draw();
}

CCPadImage CCPadRecord::OwnImage() const {
    return m_state == PAD_BUILT ? BaseImage() : EmptyPadImage();
}

CCPadImage CCPadRecord::BaseImage() const {
    if (!CurrentTower()) {
        return CCPadImage{};
    }
    return CCPadImage{m_world->m_towerBaseImages[m_kind], m_x, m_y,
                      m_family->baseScales[m_kind - m_family->base], RingKind()};
}

CCPadImage CCPadRecord::EmptyPadImage() const {
    return CCPadImage{m_world->m_padImages[m_family->emptyPadImage], m_x, m_y,
                      m_family->emptyPadScale, false};
}

CCScreenBox CCPadRecord::DrawnBox() const {
    CCModel2DTower* tower = CurrentTower();
    if (!tower) {
        return CCScreenBox{};
    }
    CCScreenBox box = tower->DrawnBox();
    box.Include(BaseImage().Box());
    return box;
}

void CCPadRecord::DrawLevelMark() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    int level = GetLevel();
    // The range check keeps level a valid index of m_towerLevelImages; without a tower GetLevel
    // gives 0, so the tower check is what returns.
    if (!renderer || !CurrentTower() || level < 0 || level > kTowerTopLevel) {
        return;
    }
    renderer->DrawImage(m_world->m_towerLevelImages[level], m_x + kLevelMarkOffsetX, m_y, 0.0f,
                        1.0f, 1.0f);
}

void CCPadRecord::UpgradeTower() {
    CCModel2DTower* tower = CurrentTower();
    if (m_state == PAD_BUILT && tower) {
        tower->LevelUp();
    }
}

void CCPadRecord::Reset() {
    for (auto& tower : m_towers) {
        if (tower) {
            // Only the level changes; ApplyLevelStats is not called here, so range and the other
            // statistics stay as they were.
            tower->m_level = 0;
        }
    }
}

float CCPadRecord::GetRange() const {
    CCModel2DTower* tower = CurrentTower();
    return tower ? tower->m_circle->m_radius : 0.0f;
}

int CCPadRecord::CanUpgrade() const {
    CCModel2DTower* tower = CurrentTower();
    // 1 for any level other than kTowerTopLevel; 0 at the top or without a tower.
    return tower && tower->m_level != kTowerTopLevel ? 1 : 0;
}

int CCPadRecord::GetLevel() const {
    CCModel2DTower* tower = CurrentTower();
    return tower ? tower->m_level : 0;
}

void CCPadRecord::SetLevel(int level) {
    if (CCModel2DTower* tower = CurrentTower()) {
        tower->m_level = level;
    }
}
