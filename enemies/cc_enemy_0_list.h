#pragma once
// The one list of enemies and stones (CCGameWorld::m_enemyList): 600 pooled
// records, the only place where enemies enter and leave play. Its update pays
// for kills and charges a life for every walker or boss that escapes.
#include <functional>
#include <vector>

#include "effects/cc_pooled_list.h"
#include "enemies/cc_enemy_0.h"
#include "saves/cc_save_format.h"

class CCEnemy_0_List final : public CCPooledList<CCEnemy_0> {
public:
    static constexpr int kPoolSize = 600;

    // The world's m_enemyAnimSets[0] is every record's first set.
    explicit CCEnemy_0_List(CCGameWorld* world);

    // Updates every enemy from the back of the active vector and removes every
    // one that has ended: killed ones pay, escaped ones cost a life.
    void Update(float dt) override;
    // Bodies, then the selection marker, then every health bar and slow icon.
    void Draw() override;

    // A walker (0 to 19) or boss (100 to 119) on point 0 of its route; kinds
    // without statistics and a full field place nothing.
    void Spawn(int kind, int route);
    // A stone of kind 250 to 257 at (x, y) with `hp` hit points, or the kind's
    // own when hp is 0; other kinds and a full field place nothing.
    void SpawnStone(int kind, float x, float y, float hp);
    void RestoreStone(int kind, float hp, float x, float y) { SpawnStone(kind, x, y, hp); }
    // True when no walker or boss is left in the active vector.
    bool IsCleared() const;
    // The first active enemy whose 40 by 40 box holds (x, y) strictly becomes
    // the selected one and is returned; with none there, null, and the
    // selection stays as it was. The combat manager locks the towers on it.
    CCEnemy_0* PickFocusTarget(float x, float y);
    // One stone record (kind, hit points, x, y) per standing stone, in the
    // order of the active vector.
    void ExportSaveData();
    // Ends every enemy without reward; the next Update removes them all as
    // escaped, so walkers and bosses cost a life each.
    void Clear();
    void FastModeOn();
    void FastModeOff();

    float m_sortTimer = 0.0f;
    std::vector<CCSavedStone> m_saveRecords;  // the last export's
    int m_saveCount = 0;
    CCEnemy_0* m_selected = nullptr;
    // Told of every enemy the update removes, and whether it was the selected
    // one, so that the towers aimed at it let go; the combat manager listens.
    std::function<void(const CCEnemy_0& enemy, bool wasSelected)> m_onRemoved;
    float m_markerAlpha = 0.0f;
    int m_markerDirection = 1;

private:
    CCEnemy_0* TakeForSpawn(int kind, int route);
    void Retire(CCEnemy_0* enemy);
    void SetSpeed(float speedFactor, float frameTimeFactor);
};
