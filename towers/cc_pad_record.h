#pragma once
// A build pad beside the path. A pad owns one tower object per kind of its
// family, made when the world adds the pad; building marks the pad with a kind,
// and from then on only that kind's tower is updated, drawn and upgraded.
#include <array>
#include <memory>

#include "engine/cc_box.h"
#include "engine/image.h"
#include "towers/cc_model2d_tower.h"

enum PadState { PAD_EMPTY = 0, PAD_BUILT = 1 };

// What the two pad families differ in, apart from their kinds.
struct CCPadFamily {
    int base;           // first tower kind: 0 or 6
    int emptyPadImage;  // index into CCGameWorld::m_padImages
    float emptyPadScale;
    float baseScales[kTowersPerFamily];  // tower base image by kind - base
    float discColour[4];                 // range disc, RGBA
};

// Kinds 0 to 5 (CCActiveTowerList) and 6 to 11 (CCActiveTower_2_List).
extern const CCPadFamily kPadFamily1;
extern const CCPadFamily kPadFamily2;

// A pad's own image as the pads draw it and the playing screen's still layer
// holds it: the empty pad image, or a built pad's tower base, unturned at the
// pad's place and its family's scale, and drawn whole (never as its trimmed
// part), so that a pad gives the same pixels wherever it is drawn.
struct CCPadImage {
    CCImage* image = nullptr;  // null: the pad has no image of its own
    float x = 0.0f, y = 0.0f, scale = 0.0f;
    // A ring tower's ring lies under its base: the base cannot be drawn
    // before the ring.
    bool overRing = false;

    bool Drawable() const { return image != nullptr && image->m_texture != nullptr; }
    // The screen box it is drawn in; empty when it is not drawable.
    CCScreenBox Box() const;
    void Draw() const;
    bool operator==(const CCPadImage& o) const {
        return image == o.image && x == o.x && y == o.y && scale == o.scale &&
               overRing == o.overRing;
    }
};

class CCPadRecord {
public:
    static constexpr int kButtons = 8;
    static constexpr int kSellButton = 6;
    static constexpr int kUpgradeButton = 7;

    CCPadRecord(CCGameWorld* world, const CCPadFamily& family);
    CCPadRecord(const CCPadRecord&) = delete;
    CCPadRecord& operator=(const CCPadRecord&) = delete;

    // A built pad updates its current tower; an empty one does nothing.
    void Update(float dt);
    // A built pad: the ring (ring kinds), the base image and the turret; the base is
    // left out when the playing screen's still layer drew it already.
    void Draw(bool withBase = true);
    // The pad's own image: the empty pad image while the pad is empty, the
    // tower base while built (none when the kind is not one of the family's).
    CCPadImage OwnImage() const;
    void DrawLevelMark();
    void UpgradeTower();
    // All six towers back to level 0, without their statistics.
    void Reset();
    float GetRange() const;
    int CanUpgrade() const;
    int GetLevel() const;
    void SetLevel(int level);

    // The tower of the pad's current kind; null when the kind is not one of
    // the family's.
    CCModel2DTower* CurrentTower() const { return TowerOfKind(m_kind); }
    // The screen box that Draw (ring, base and turret of a built pad) would
    // cover now; empty without a tower.
    CCScreenBox DrawnBox() const;
    // The pad's tower of `kind`; null outside the family or before AddPad.
    CCModel2DTower* TowerOfKind(int kind) const;
    bool HasKindOfFamily(int kind) const {
        return kind >= m_family->base && kind < m_family->base + kTowersPerFamily;
    }
    const CCPadFamily& Family() const { return *m_family; }

    int m_state = PAD_EMPTY;
    int m_padId = 0;  // unique within the map across both lists; the save key
    int m_kind = 0;   // meaningful while built; kept when sold
    // m_towers[k - base] is the tower of kind k; made by AddPad.
    std::array<std::unique_ptr<CCModel2DTower>, kTowersPerFamily> m_towers;
    int m_obstacleKind = 0;  // 0, or the stone kind the level reset places here
    float m_hitX = 0.0f;     // hit box: centre x, width, centre y, height
    float m_hitW = 0.0f;
    float m_hitY = 0.0f;
    float m_hitH = 0.0f;
    float m_x = 0.0f;  // draw position of the towers, pad images and menus
    float m_y = 0.0f;
    // Menu buttons relative to (m_x, m_y): build buttons of kinds base + 0 to
    // base + 5, then sell and upgrade.
    float m_buttonOffsets[kButtons][2];
    int m_focusTarget = 0;  // 1 while locked on the enemy the player picked
    CCGameWorld* m_world;
    // The pad's decoration tick.
    float m_tickTimer = 0.0f;
    float m_tickInterval = 0.0f;

private:
    // The base of the tower of the pad's kind; no image without that tower.
    CCPadImage BaseImage() const;
    CCPadImage EmptyPadImage() const;
    // The kind of the family that draws a ring under its base.
    bool RingKind() const { return m_kind == m_family->base + TOWER_FIRE; }

    const CCPadFamily* m_family;
};

class CCActiveTower : public CCPadRecord {
public:
    explicit CCActiveTower(CCGameWorld* world) : CCPadRecord(world, kPadFamily1) {}
};

class CCActiveTower_2 : public CCPadRecord {
public:
    explicit CCActiveTower_2(CCGameWorld* world) : CCPadRecord(world, kPadFamily2) {}
};
