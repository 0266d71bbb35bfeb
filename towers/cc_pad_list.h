#pragma once
// The pads of one tower family on one map, with their build, upgrade and sell
// menus, their drawing and their part of the saved game. Every map has one list
// of each family; the two classes below differ only in the family.
#include <memory>
#include <vector>

#include "engine/cc_sprite_list.h"
#include "saves/cc_save_format.h"
#include "towers/cc_pad_record.h"

class CCEnemy_0;

enum PadMenuState { MENU_NONE = 0, MENU_BUILD = 1, MENU_TOWER = 2 };

class CCPadList : public CCSpriteList {
public:
    static constexpr int kPoolSize = 300;
    static constexpr int kDiscQuads = 36;
    // Pads and menu buttons are hit-tested as boxes of this size.
    static constexpr float kHitBox = 40.0f;

    CCPadList(const CCPadList&) = delete;
    CCPadList& operator=(const CCPadList&) = delete;

    // Updates the towers of the built pads, last pad first.
    void Update(float dt) override;
    // The open menu, if any.
    void Draw() override;

    // Hands out one of the 300 records as a pad at (x, y) and builds its six
    // towers; with every record handed out nothing happens.
    void AddPad(int id, int kind, int obstacleKind, float x, float y, float w, float h);
    // Empties every pad and puts the stones of the pads that carry one back.
    void ResetLevel();
    void FastModeOn();
    void FastModeOff();
    void ClearFocusTargets();
    // Strictly inside the w by h box centred on (cx, cy).
    static bool IsPointInBox(float px, float py, float cx, float cy, float w, float h);

    // One press of the mouse at (m_mouseX, m_mouseY): opens a pad's menu or
    // acts on the open one.
    void OnMousePress(float dt);
    void OnMouseHold(float /*dt*/) {}
    void OnMouseClick(float /*dt*/) {}

    // The pads in order: a built pad's ring, base and turret, else the empty
    // pad image. `drawnAlready`, when given, holds one mark per active pad:
    // the empty pad image or the base of a pad marked there was drawn before
    // (the playing screen's still layer) and is left out.
    void DrawPads(const std::vector<char>* drawnAlready = nullptr);
    void DrawLevelMarks();
    void DrawRangeDisc(float x, float y, float r);

    // One tower record (pad id, kind, level) per built pad, in AddPad order.
    void ExportSaveData();
    void RestoreGameState(int map, int wave, int difficulty, int money, int lives);
    // Builds the first pad with that id with `kind` at `level`, without money or
    // sound. Records that do not fit this list (unknown pad, kind of the other
    // family, level outside 0 to 4) are ignored.
    void RestoreTower(int padId, int kind, int level);

    // The player picked `enemy`: every built tower that reaches it locks on it,
    // the others drop their targets (the slowing kind keeps its own).
    void LockOnPickedEnemy(CCEnemy_0* enemy);
    // `enemy` leaves play: every tower aiming at it loses it and its pad's lock.
    void ReleaseTarget(const CCEnemy_0* enemy);

    int m_menuState = MENU_NONE;
    std::vector<CCSavedTower> m_saveRecords;  // the last export's
    int m_saveCount = 0;
    std::vector<CCPadRecord*> m_activePads;  // in AddPad order
    std::vector<CCPadRecord*> m_freePads;
    float m_discVertices[kDiscQuads * 8] = {};
    float m_mouseX = 0.0f;  // cursor in centred pixels, stored before every handler
    float m_mouseY = 0.0f;
    CCGameWorld* m_world;
    // The pad whose menu is open; meaningful only while one is.
    CCPadRecord* m_selectedPad = nullptr;

protected:
    using MakeRecord = std::unique_ptr<CCPadRecord> (*)(CCGameWorld*);
    CCPadList(CCGameWorld* world, const CCPadFamily& family, float* ringPhaseTimes,
              MakeRecord make);
    ~CCPadList();

private:
    void PressWithoutMenu();
    void PressInBuildMenu();
    void PressInTowerMenu();
    bool PressOnButton(const CCPadRecord& pad, int button) const;
    bool IsOffered(int kind) const;
    void DrawBuildMenu(const CCPadRecord& pad);
    void DrawTowerMenu(const CCPadRecord& pad);
    void DrawPrice(float price, float x, float y);
    void SetFastMode(float intervalFactor, float padTickInterval);

    const CCPadFamily* m_family;
    float* m_ringPhaseTimes;  // the world's three ring phase times of the family
    std::vector<std::unique_ptr<CCPadRecord>> m_records;
};

// Pads of tower kinds 0 to 5 (CCGameWorld::m_towerPads[map]).
class CCActiveTowerList final : public CCPadList {
public:
    explicit CCActiveTowerList(CCGameWorld* world);
};

// Pads of tower kinds 6 to 11 (CCGameWorld::m_towerPads2[map]).
class CCActiveTower_2_List final : public CCPadList {
public:
    explicit CCActiveTower_2_List(CCGameWorld* world);
};
