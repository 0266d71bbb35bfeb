/*
 * Manages a fixed pool of pad records for one tower family. The constructor makes every record up
 * front; AddPad moves one from m_freePads to m_activePads and gives it one tower per kind of the
 * family. The pad's m_state and m_kind then choose which of those towers is live. Mouse presses
 * drive a small menu state machine: a press with no menu open selects a pad and opens the build or
 * tower menu, and the next press acts on it and closes it, except after an upgrade. Drawing, fast
 * mode, reset, target locks and the save export walk m_activePads in AddPad order, and a restore
 * finds pads by id.
 */
#include "towers/cc_pad_list.h"

#include <cstdio>

#include "enemies/cc_enemy_0.h"
#include "enemies/cc_enemy_0_list.h"
#include "engine/bitmap_font.h"
#include "engine/cc_box.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "towers/cc_towers.h"
#include "world/cc_game_world.h"

namespace {
constexpr float kTowerSpeed = 3.0f;
// The ring, bolt and beam kinds fire on the first step that gives them a target.
constexpr float kReadyFireTimer = 10.0f;
// Offsets within the family, the same as the kinds of the first family.
constexpr int kReadyOffsets[] = {TOWER_FIRE, TOWER_ELECTRIC, TOWER_LASER};

// The fire timer that the tower at `offset` within its family starts with.
float StartFireTimer(int offset) {
    // An offset listed here starts with the full timer. Every other offset starts at 0 and has to
    // wait out one interval before firing.
    for (int ready : kReadyOffsets) {
        if (offset == ready) return kReadyFireTimer;
    }
    return 0.0f;
}

}  // namespace

CCPadList::CCPadList(CCGameWorld* world, const CCPadFamily& family, float* ringPhaseTimes,
                     MakeRecord make)
    : m_world(world), m_family(&family), m_ringPhaseTimes(ringPhaseTimes) {
    // None of the pointer lists can grow past the pool size, so after these reservations push_back
    // never reallocates.
    m_activePads.reserve(kPoolSize);
    m_freePads.reserve(kPoolSize);
    m_records.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        m_records.push_back(make(world));
        // Every record starts out free. m_records owns them, and the two pointer lists only refer
        // to them.
        m_freePads.push_back(m_records.back().get());
    }
}

CCPadList::~CCPadList() = default;

CCActiveTowerList::CCActiveTowerList(CCGameWorld* world)
    : CCPadList(world, kPadFamily1, world->m_pulseRingPhaseTimes,
                [](CCGameWorld* w) -> std::unique_ptr<CCPadRecord> {
                    return std::make_unique<CCActiveTower>(w);
                }) {}

CCActiveTower_2_List::CCActiveTower_2_List(CCGameWorld* world)
    : CCPadList(world, kPadFamily2, world->m_fieldRingPhaseTimes,
                [](CCGameWorld* w) -> std::unique_ptr<CCPadRecord> {
                    return std::make_unique<CCActiveTower_2>(w);
                }) {}

bool CCPadList::IsPointInBox(float px, float py, float cx, float cy, float w, float h) {
    return IsInsideCentredBox(px, py, cx, cy, w, h);
}

void CCPadList::AddPad(int id, int kind, int obstacleKind, float x, float y, float w, float h) {
    if (m_freePads.empty()) {
        return;
    }
    // Records come from the back of the free list, so the last one made is handed out first.
    CCPadRecord* pad = m_freePads.back();
    // An obstacle kind of 0 leaves whatever obstacle kind the record already had.
    if (obstacleKind != 0) {
        pad->m_obstacleKind = obstacleKind;
    }
    pad->m_focusTarget = 0;
    pad->m_state = PAD_EMPTY;
    pad->m_hitX = x;
    pad->m_hitY = y;
    pad->m_hitW = w;
    pad->m_hitH = h;
    pad->m_x = x;
    pad->m_y = y;
    pad->m_kind = kind;
    pad->m_padId = id;
    pad->m_tickTimer = 0.0f;
    // A tower is built for each kind of the family, whatever the pad's kind. Building later only
    // changes m_kind and the state.
    for (int i = 0; i < kTowersPerFamily; ++i) {
        int towerKind = m_family->base + i;
        std::unique_ptr<CCModel2DTower> tower = CreateTower(towerKind, m_world);
        tower->m_x = x;
        tower->m_y = y;
        tower->m_speed = kTowerSpeed;
        tower->m_active = 1;
        tower->m_heading = 0.0f;
        tower->UpdateCircle();
        CCTowerAnimSet* sets[kTowerLevelCount];
        for (int level = 0; level < kTowerLevelCount; ++level) {
            // The world's table is indexed by level, then kind. It is copied here into level order
            // for SetAnimSets.
            sets[level] = m_world->m_towerAnimSets[level][towerKind];
        }
        tower->SetAnimSets(sets);
        tower->m_frame = 0;
        tower->m_level = 0;
        // The stats load after the level is set to 0, so the interval, damage and range are those
        // of level 0.
        tower->ApplyLevelStats();
        tower->m_target = nullptr;
        tower->m_aimed = 0;
        tower->m_fireTimer = StartFireTimer(i);
        pad->m_towers[i] = std::move(tower);
    }
    m_activePads.push_back(pad);
    m_freePads.pop_back();
}

void CCPadList::Update(float dt) {
    for (auto it = m_activePads.rbegin(); it != m_activePads.rend(); ++it) {
        (*it)->Update(dt);
    }
}

void CCPadList::ResetLevel() {
    for (CCPadRecord* pad : m_activePads) {
        pad->m_focusTarget = 0;
        pad->m_state = PAD_EMPTY;
        // The turrets keep their heading, timers and frame; only a shot
        // marked as running is let go, whatever kind the pad had.
        for (auto& tower : pad->m_towers) {
            tower->ClearShotActive();
        }
        // After the shot flags are cleared, the pad resets and takes the world's normal tick
        // interval with a zeroed tick timer.
        pad->Reset();
        pad->m_tickInterval = m_world->m_padTickInterval;
        pad->m_tickTimer = 0.0f;
        // A stone is spawned at the pad's hit position only when the pad carries an obstacle and
        // the enemy list exists.
        if (pad->m_obstacleKind != 0 && m_world->m_enemyList) {
            m_world->m_enemyList->SpawnStone(pad->m_obstacleKind, pad->m_hitX, pad->m_hitY, 0.0f);
        }
    }
}

void CCPadList::SetFastMode(float intervalFactor, float padTickInterval) {
    for (CCPadRecord* pad : m_activePads) {
        for (auto& tower : pad->m_towers) {
            // Intervals are scaled in place rather than reloaded: On halves them and Off doubles
            // them. When the calls alternate, 0.8 s goes to 0.4 s and back to 0.8 s.
            tower->m_fireInterval *= intervalFactor;
        }
        pad->m_tickInterval = padTickInterval;
    }
    // The family's three ring phase times are scaled by the same factor as the fire intervals.
    for (int phase = 0; phase < 3; ++phase) {
        m_ringPhaseTimes[phase] *= intervalFactor;
    }
}

void CCPadList::FastModeOn() {
    SetFastMode(0.5f, m_world->m_padTickIntervalFast);
}

void CCPadList::FastModeOff() {
    SetFastMode(2.0f, m_world->m_padTickInterval);
}

void CCPadList::ClearFocusTargets() {
    for (CCPadRecord* pad : m_activePads) {
        pad->m_focusTarget = 0;
    }
}

void CCPadList::LockOnPickedEnemy(CCEnemy_0* enemy) {
    for (CCPadRecord* pad : m_activePads) {
        CCModel2DTower* tower = pad->CurrentTower();
        if (pad->m_state != PAD_BUILT || !tower) {
            continue;
        }
        // The slowing kind of each family keeps choosing its own target.
        if (pad->m_kind == m_family->base + TOWER_SLOWER) {
            pad->m_focusTarget = 0;
        } else if (tower->m_circle->Overlaps(*enemy->m_circle)) {
            tower->m_target = enemy;
            pad->m_focusTarget = 1;
            enemy->m_targeted = 1;
        } else {
            tower->m_target = nullptr;
            pad->m_focusTarget = 0;
        }
    }
}

void CCPadList::ReleaseTarget(const CCEnemy_0* enemy) {
    for (CCPadRecord* pad : m_activePads) {
        // Every tower of the pad is checked, not just the current one, so that none keeps a
        // pointer to the enemy that leaves.
        for (auto& tower : pad->m_towers) {
            if (tower->m_target == enemy) {
                tower->m_target = nullptr;
                pad->m_focusTarget = 0;
            }
        }
    }
}

bool CCPadList::IsOffered(int kind) const {
    int map = m_world->m_mission;
    // The mission is checked against the table bounds before indexing. A mission outside 0 to
    // kMapSlots - 1 offers no kind at all.
    return map >= 0 && map < CCGameWorld::kMapSlots && m_world->m_towerAvailable[map][kind] == 1;
}

bool CCPadList::PressOnButton(const CCPadRecord& pad, int button) const {
    // Button offsets are relative to the pad's position, not to its hit box.
    return IsPointInBox(m_mouseX, m_mouseY, pad.m_x + pad.m_buttonOffsets[button][0],
                        pad.m_y + pad.m_buttonOffsets[button][1], kHitBox, kHitBox);
}

void CCPadList::OnMousePress(float /*dt*/) {
    switch (m_menuState) {
        case MENU_NONE:
            PressWithoutMenu();
            break;
        case MENU_BUILD:
            PressInBuildMenu();
            break;
        case MENU_TOWER:
            PressInTowerMenu();
            break;
        default:
            // An unknown menu state closes the menu without acting on the press.
            m_menuState = MENU_NONE;
            break;
    }
}

void CCPadList::PressWithoutMenu() {
    for (CCPadRecord* pad : m_activePads) {
        // The first active pad whose box contains the cursor is selected. A press that hits no pad
        // leaves the menu closed and the selection as it was.
        if (IsPointInBox(m_mouseX, m_mouseY, pad->m_hitX, pad->m_hitY, kHitBox, kHitBox)) {
            m_selectedPad = pad;
            m_world->m_selectedPadId = pad->m_padId;
            m_menuState = pad->m_state == PAD_BUILT ? MENU_TOWER : MENU_BUILD;
            return;
        }
    }
}

void CCPadList::PressInBuildMenu() {
    CCPadRecord* pad = m_selectedPad;
    if (pad && pad->m_state == PAD_EMPTY) {
        for (int i = 0; i < kTowersPerFamily; ++i) {
            int kind = m_family->base + i;
            float price = m_world->m_towerPrice[kind][0];
            // Buttons are tried in family order. The first kind that is offered, pressed and
            // affordable is built, and the loop stops there.
            if (IsOffered(kind) && PressOnButton(*pad, i) && m_world->CanAfford(price)) {
                m_world->m_flags[WF_BUILD_SOUND] = 1;
                pad->m_state = PAD_BUILT;
                pad->m_kind = kind;
                // The stats are reloaded at build time so they match the current level and the
                // fast mode flag.
                pad->CurrentTower()->ApplyLevelStats();
                m_world->SpendMoney(price);
                break;
            }
        }
    }
    m_menuState = MENU_NONE;
}

void CCPadList::PressInTowerMenu() {
    CCPadRecord* pad = m_selectedPad;
    if (pad && pad->m_state == PAD_BUILT && pad->CurrentTower()) {
        int level = pad->GetLevel();
        // CanUpgrade is checked before the next level's price is read. This short-circuit keeps
        // the table index within range at the top level.
        if (PressOnButton(*pad, CCPadRecord::kUpgradeButton) && pad->CanUpgrade() == 1 &&
            m_world->CanAfford(m_world->m_towerPrice[pad->m_kind][level + 1])) {
            m_world->m_flags[WF_UPGRADE_SOUND] = 1;
            m_world->SpendMoney(m_world->m_towerPrice[pad->m_kind][level + 1]);
            pad->UpgradeTower();
            return;  // the menu stays open on the next upgrade
        }
        if (PressOnButton(*pad, CCPadRecord::kSellButton)) {
            m_world->m_flags[WF_SELL_SOUND] = 1;
            // Selling refunds the value of the current level and empties the pad. m_kind is left
            // for the next build to overwrite.
            m_world->EarnMoney(m_world->m_towerSellValue[pad->m_kind][level]);
            pad->Reset();
            pad->m_state = PAD_EMPTY;
        }
    }
    m_menuState = MENU_NONE;
}

void CCPadList::DrawPads(const std::vector<char>* drawnAlready) {
    if (!CCRenderer::GetInstance()) {
        return;
    }
    for (std::size_t i = 0; i < m_activePads.size(); ++i) {
        CCPadRecord* pad = m_activePads[i];
        // A pad beyond the end of the marks vector counts as not drawn yet.
        const bool drawn = drawnAlready && i < drawnAlready->size() && (*drawnAlready)[i];
        if (pad->m_state == PAD_BUILT) {
            // A built pad is always drawn and is told whether its base still needs drawing.
            pad->Draw(!drawn);
        } else if (!drawn) {
            pad->OwnImage().Draw();
        }
    }
}

void CCPadList::DrawLevelMarks() {
    for (CCPadRecord* pad : m_activePads) {
        if (pad->m_state == PAD_BUILT) {
            pad->DrawLevelMark();
        }
    }
}

void CCPadList::Draw() {
    CCPadRecord* pad = m_selectedPad;
    if (!pad || !CCRenderer::GetInstance()) {
        return;
    }
    // The menu state and the pad state must agree. A build menu on a pad that is already built,
    // for example, draws nothing.
    if (m_menuState == MENU_BUILD && pad->m_state == PAD_EMPTY) {
        DrawBuildMenu(*pad);
    } else if (m_menuState == MENU_TOWER && pad->m_state == PAD_BUILT && pad->CurrentTower()) {
        DrawTowerMenu(*pad);
    }
}

void CCPadList::DrawPrice(float price, float x, float y) {
    CCBitmapFont* font = m_world->m_fonts[0];
    if (font) {
        char text[24];
        // The price is truncated to whole units, so 149.9 prints as $149.
        std::snprintf(text, sizeof text, "$%d", static_cast<int>(price));
        font->DrawText(text, x, y);
    }
}

void CCPadList::DrawBuildMenu(const CCPadRecord& pad) {
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->DrawImage(m_world->m_padMenuImages[0], pad.m_x, pad.m_y, 0.0f, 1.0f, 1.0f);
    for (int i = 0; i < kTowersPerFamily; ++i) {
        int kind = m_family->base + i;
        if (!IsOffered(kind)) {
            continue;
        }
        float bx = pad.m_x + pad.m_buttonOffsets[i][0];
        float by = pad.m_y + pad.m_buttonOffsets[i][1];
        float price = m_world->m_towerPrice[kind][0];
        bool affordable = m_world->CanAfford(price);
        // Kinds the player cannot afford use the disabled base and icon images, but their bar and
        // price still show.
        renderer->DrawImage(affordable ? m_world->m_towerBaseImages[kind]
                                       : m_world->m_towerBaseDisabledImages[kind],
                            bx, by, 0.0f, 0.5f, 0.5f);
        renderer->DrawImage(affordable ? m_world->m_towerTurretImages[kind][0][0]
                                       : m_world->m_towerIconDisabledImages[kind],
                            bx, by, 0.0f, 0.7f, 0.7f);
        renderer->DrawImage(m_world->m_barImages[0], bx, by - 26.0f, 0.0f, 1.0f, 1.0f);
        DrawPrice(price, bx - 16.0f, by - 19.0f);
    }
}

void CCPadList::DrawTowerMenu(const CCPadRecord& pad) {
    CCRenderer* renderer = CCRenderer::GetInstance();
    int level = pad.GetLevel();
    DrawRangeDisc(pad.m_x, pad.m_y, pad.GetRange());
    if (pad.CanUpgrade() == 1) {
        float ux = pad.m_x + pad.m_buttonOffsets[CCPadRecord::kUpgradeButton][0];
        float uy = pad.m_y + pad.m_buttonOffsets[CCPadRecord::kUpgradeButton][1];
        float price = m_world->m_towerPrice[pad.m_kind][level + 1];
        // Menu images 1 and 2 are the upgrade button when affordable and when not.
        CCImage* button = m_world->m_padMenuImages[m_world->CanAfford(price) ? 1 : 2];
        renderer->DrawImage(button, ux, uy, 0.0f, 1.0f, 1.0f);
        renderer->DrawImage(m_world->m_barImages[0], ux, uy + 27.0f, 0.0f, 1.0f, 1.0f);
        DrawPrice(price, ux - 16.0f, uy + 34.0f);
    }
    float sx = pad.m_x + pad.m_buttonOffsets[CCPadRecord::kSellButton][0];
    float sy = pad.m_y + pad.m_buttonOffsets[CCPadRecord::kSellButton][1];
    renderer->DrawImage(m_world->m_padMenuImages[3], sx, sy, 0.0f, 1.0f, 1.0f);
    for (int i = 0; i < 2; ++i) {  // the label bar lies there twice
        renderer->DrawImage(m_world->m_barImages[0], sx, sy - 26.0f, 0.0f, 1.0f, 1.0f);
    }
    DrawPrice(m_world->m_towerSellValue[pad.m_kind][level], sx - 16.0f, sy - 18.0f);
}

void CCPadList::DrawRangeDisc(float x, float y, float r) {
    // The vertices are rebuilt on every call, even when there is no renderer or disc image to draw
    // with.
    BuildDiscFan(m_discVertices, kDiscQuads, x, y, r);
    CCRenderer* renderer = CCRenderer::GetInstance();
    CCImage* disc = m_world->m_effectImages[20];
    if (!renderer || !disc) {
        return;
    }
    // Additive blending and nearest filtering apply only to the disc quads. Both go back to normal
    // blending and linear filtering afterwards, so later draws are unaffected.
    renderer->SetBlendMode(BLEND_ADDITIVE);
    renderer->SetLinearFilter(false);
    const float* colour = m_family->discColour;
    disc->SetColor(colour[0], colour[1], colour[2], colour[3]);
    for (int j = 0; j < kDiscQuads; ++j) {
        renderer->DrawImageQuad(disc, &m_discVertices[j * 8]);
    }
    renderer->SetLinearFilter(true);
    renderer->SetBlendMode(BLEND_NORMAL);
}

void CCPadList::ExportSaveData() {
    m_saveRecords.clear();
    m_saveCount = 0;
    for (CCPadRecord* pad : m_activePads) {
        if (pad->m_state == PAD_BUILT) {
            // Only built pads are exported, and m_saveCount always ends equal to
            // m_saveRecords.size().
            m_saveRecords.push_back({pad->m_padId, pad->m_kind, pad->GetLevel()});
            ++m_saveCount;
        }
    }
}

void CCPadList::RestoreGameState(int map, int wave, int difficulty, int money, int lives) {
    m_world->m_mission = map;
    m_world->m_wave = wave;
    m_world->m_difficulty = difficulty;
    m_world->SetMoney(money);
    m_world->m_lives = lives;
}

void CCPadList::RestoreTower(int padId, int kind, int level) {
    // A record the game could not have written would later index the price and
    // statistics tables out of range; it is left out.
    if (level < 0 || level > kTowerTopLevel) {
        return;
    }
    for (CCPadRecord* pad : m_activePads) {
        if (pad->m_padId != padId) {
            continue;
        }
        // A kind from the other family leaves the pad untouched. Either way, the first pad with a
        // matching id ends the search.
        if (pad->HasKindOfFamily(kind)) {
            pad->m_state = PAD_BUILT;
            pad->m_kind = kind;
            pad->SetLevel(level);
            // The stats load after SetLevel, so the restored level's range and interval take
            // effect.
            pad->CurrentTower()->ApplyLevelStats();
        }
        return;
    }
}
