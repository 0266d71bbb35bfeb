/*
 * Runs every enemy record through the shared pool. Spawn and SpawnStone fill the record at the
 * front of the pool through TakeForSpawn, and only then move it into play. Update steps each
 * enemy, retires those that are inactive, killed or outside the bounds, and re-sorts the rest by
 * walked distance once a second. Retire pays for kills, takes a life for escapes and reports each
 * removal through m_onRemoved.
 */
#include "enemies/cc_enemy_0_list.h"

#include <algorithm>
#include <cmath>

#include "effects/cc_add_money_list.h"
#include "effects/cc_explosion_manager.h"
#include "effects/cc_frames.h"
#include "effects/cc_reward_list.h"
#include "enemies/cc_enemy_kind.h"
#include "engine/cc_box.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "paths/cc_path_table.h"
#include "world/cc_anim_sets.h"
#include "world/cc_game_world.h"
#include "world/game_random.h"

namespace {
constexpr float kMarkerStep = 0.025f;
constexpr float kSortInterval = 1.0f;
constexpr float kPickBox = 40.0f;
// Walker sets 0 to 9, which bosses 100 to 109 share, follow fast mode.
constexpr int kFastAnimatedSets = 10;
constexpr int kFastAnimatedFrames = 3;

bool EnemyDistanceLess(const CCEnemy_0* a, const CCEnemy_0* b) {
    return a->m_distance < b->m_distance;
}

// Enemies walk at similar speeds, so the vector is nearly in order between two
// sorts: an insertion sort finishes in about one pass, keeps enemies of equal
// distance (the stones, the newly spawned) in their order, and, unlike
// std::stable_sort, needs no buffer during play.
void SortByDistance(std::vector<CCEnemy_0*>& enemies) {
    for (size_t i = 1; i < enemies.size(); ++i) {
        CCEnemy_0* enemy = enemies[i];
        size_t j = i;
        for (; j > 0 && EnemyDistanceLess(enemy, enemies[j - 1]); --j) {
            enemies[j] = enemies[j - 1];
        }
        enemies[j] = enemy;
    }
}
}  // namespace

CCEnemy_0_List::CCEnemy_0_List(CCGameWorld* world)
    : CCPooledList(world, kPoolSize, [world] {
          auto enemy = std::make_unique<CCEnemy_0>(world);
          // Records start idle with set 0; Spawn and SpawnStone overwrite the speed, reward, hit
          // points and set from the kind's statistics.
          enemy->m_speed = 100.0f;
          enemy->m_slowLevel = 0;
          enemy->m_reward = 5.0f;
          enemy->m_hp = 100.0f;
          enemy->m_active = 0;
          enemy->m_x = 0.0f;
          enemy->m_y = 0.0f;
          enemy->SetColor(255.0f, 255.0f, 255.0f, 1.0f);
          enemy->SetAnimSet(world->m_enemyAnimSets[0]);
          return enemy;
      }) {}

CCEnemy_0* CCEnemy_0_List::TakeForSpawn(int kind, int route) {
    // Prepares the front of the pool without taking it. The caller places the enemy and then calls
    // ActivateNext, which moves this same record because nothing touches the pool in between.
    CCEnemy_0* enemy = NextFree();
    if (!enemy) {
        return nullptr;
    }
    enemy->m_kind = kind;
    enemy->m_active = 1;
    enemy->m_heading = 0.0f;
    enemy->m_dropsReward = 0;
    enemy->SetColor(1.0f, 1.0f, 1.0f, 0.8f);
    enemy->m_targeted = 0;
    enemy->m_nextPoint = 1;
    enemy->m_distance = 0.0f;
    enemy->m_hitBarTime = 0.0f;
    enemy->m_hitBarVisible = 0;
    enemy->m_route = route;
    enemy->m_slowLevel = 0;
    enemy->m_slowTime = 0.0f;
    enemy->m_stopped = 0;
    enemy->m_stopTime = 0.0f;
    enemy->m_stopLevel = 0;
    return enemy;
}

void CCEnemy_0_List::Spawn(int kind, int route) {
    // Only walkers and bosses have statistics; another kind would take over
    // whatever the record's previous life left, so it is not placed.
    const CCEnemyStats* stats = WalkerStats(kind);
    CCPathTable* table = m_world->m_pathTable;
    int map = m_world->m_mission;
    if (!stats || !table || map < 0 || map >= CCPathTable::kMapSlots) {
        return;
    }
    const std::vector<CCPosition*>& path = route == 2 ? table->m_paths2[map] : table->m_paths[map];
    if (path.empty()) {
        return;
    }
    CCEnemy_0* enemy = TakeForSpawn(kind, route);
    if (!enemy) {
        return;
    }
    enemy->m_x = path[0]->m_x;
    enemy->m_y = path[0]->m_y;
    // Hit points grow with the wave: the kind's base value times WaveFactor of the current wave,
    // which also becomes the bar's maximum.
    enemy->m_hp = enemy->m_maxHp = stats->hp * WaveFactor(m_world->m_wave);
    enemy->m_speed = stats->speed;
    enemy->m_reward = stats->reward;
    enemy->SetAnimSet(m_world->m_enemyAnimSets[kind]);
    enemy->m_circle->SetRadius(stats->radius);
    enemy->UpdateCircle();
    ActivateNext();
}

void CCEnemy_0_List::SpawnStone(int kind, float x, float y, float hp) {
    const CCEnemyStats* stats = StoneStats(kind);
    if (!stats) {
        return;
    }
    CCEnemy_0* stone = TakeForSpawn(kind, 1);
    if (!stone) {
        return;
    }
    stone->m_x = x;
    stone->m_y = y;
    // A saved stone keeps its hit points; 0 (or a value no save could hold)
    // means a whole stone.
    stone->m_hp = hp != 0.0f && std::isfinite(hp) ? hp : stats->hp;
    stone->m_maxHp = stats->hp;
    stone->m_speed = stats->speed;
    stone->m_reward = stats->reward;
    stone->SetAnimSet(m_world->m_enemyAnimSets[kind]);
    stone->m_circle->SetRadius(stats->radius);
    stone->UpdateCircle();
    ActivateNext();
}

void CCEnemy_0_List::Update(float dt) {
    if (m_selected && m_selected->m_active) {
        if (CCImage* marker = m_world->m_padImages[3]) {
            marker->SetColor(1.0f, 1.0f, 1.0f, m_markerAlpha);
        }
        // The marker's alpha pulses by 0.025 per update and turns at 0 and 1, so a rise from 0 to
        // 1 takes 40 updates.
        m_markerAlpha += static_cast<float>(m_markerDirection) * kMarkerStep;
        if (m_markerAlpha >= 1.0f) {
            m_markerDirection = -1;
        } else if (m_markerAlpha <= 0.0f) {
            m_markerDirection = 1;
        }
    }
    // An enemy retired in this update's sweep stays selected until the next update clears it here,
    // and m_onRemoved is told that it was the selected one.
    if (m_selected && !m_selected->m_active) {
        m_selected = nullptr;
    }
    Sweep([dt](CCEnemy_0* enemy) { enemy->Update(dt); },
          [this](const CCEnemy_0* enemy) {
              // An enemy ends when m_active is anything other than 1, when no hit points are left,
              // or when it lies outside the outer bounds.
              return enemy->m_active != 1 || enemy->m_hp <= 0.0f ||
                     IsOutside(enemy->m_x, enemy->m_y);
          },
          [this](CCEnemy_0* enemy) { Retire(enemy); });
    m_sortTimer += dt;
    if (m_sortTimer > kSortInterval) {
        SortByDistance(m_active);
        m_sortTimer = 0.0f;
    }
}

void CCEnemy_0_List::Retire(CCEnemy_0* enemy) {
    enemy->m_active = 0;
    if (enemy->m_hp <= 0.0f) {
        float x = enemy->m_x;
        float y = enemy->m_y;
        if (m_world->m_explosionManager) {
            m_world->m_explosionManager->AddKillBurst(x, y);
        }
        if (m_world->m_addMoneyList) {
            m_world->m_addMoneyList->Add(static_cast<int>(enemy->m_reward), x, y);
        }
        m_world->EarnMoney(enemy->m_reward);
        if (enemy->m_dropsReward == 1 && m_world->m_rewardList) {
            // The second roll is made only when the first misses. With evenly spread rolls, kind 1
            // drops with 1 chance in 8 and kind 0 with 7/8 × 1/6 = 7 in 48.
            if (GameRand() % 8 == 1) {
                m_world->m_rewardList->Add(1, x, y);
            } else if (GameRand() % 6 == 0) {
                m_world->m_rewardList->Add(0, x, y);
            }
        }
    } else if (enemy->m_kind < ENEMY_STATIC_FIRST) {
        // Escaped at the end of its path, left the field, or cleared.
        --m_world->m_lives;
    }
    // The callback gets the record after it has been marked inactive and any payout is done.
    if (m_onRemoved) m_onRemoved(*enemy, enemy == m_selected);
}

void CCEnemy_0_List::Draw() {
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (!renderer) {
        return;
    }
    // Bodies come first, then the selection marker, then every health bar and slow icon, so no
    // body covers another enemy's status.
    renderer->SetBlendMode(BLEND_NORMAL);
    renderer->SetLinearFilter(true);
    for (CCEnemy_0* enemy : m_active) {
        enemy->DrawBody();
    }
    if (m_selected && m_selected->m_active) {
        renderer->DrawImage(m_world->m_padImages[3], m_selected->m_x, m_selected->m_y, 0.0f, 1.0f,
                            1.0f);
    }
    for (CCEnemy_0* enemy : m_active) {
        enemy->DrawStatus();
    }
}

bool CCEnemy_0_List::IsCleared() const {
    // Stones never block a clear; an ended walker still counts until the next Update removes it
    // from m_active.
    return std::none_of(m_active.begin(), m_active.end(),
                        [](const CCEnemy_0* enemy) { return enemy->m_kind < ENEMY_STATIC_FIRST; });
}

CCEnemy_0* CCEnemy_0_List::PickFocusTarget(float x, float y) {
    // The first match in m_active order wins, and the periodic sort keeps that order by ascending
    // walked distance; a miss leaves the selection as it was.
    auto picked = std::find_if(m_active.begin(), m_active.end(), [x, y](const CCEnemy_0* e) {
        return e->m_active == 1 && IsInsideCentredBox(x, y, e->m_x, e->m_y, kPickBox, kPickBox);
    });
    if (picked == m_active.end()) {
        return nullptr;
    }
    m_selected = *picked;
    return m_selected;
}

void CCEnemy_0_List::ExportSaveData() {
    m_saveRecords.clear();
    m_saveCount = 0;
    for (const CCEnemy_0* enemy : m_active) {
        // Only live stones are saved, each with its kind, hit points and position; m_saveCount
        // ends equal to the number of records.
        if (enemy->m_active == 1 && enemy->m_kind >= ENEMY_STATIC_FIRST) {
            m_saveRecords.push_back({enemy->m_kind, enemy->m_hp, enemy->m_x, enemy->m_y});
            ++m_saveCount;
        }
    }
}

void CCEnemy_0_List::Clear() {
    for (CCEnemy_0* enemy : m_active) {
        enemy->m_active = 0;
        // Restored hit points above 0 keep the next Update's Retire from paying these records as
        // kills; walkers among them cost a life there instead.
        enemy->m_hp = enemy->m_maxHp;
    }
}

void CCEnemy_0_List::SetSpeed(float speedFactor, float frameTimeFactor) {
    // Idle records get the factor too, so enemies spawned later walk in the current mode.
    ForEachObject([speedFactor](CCEnemy_0* enemy) { enemy->m_speedFactor = speedFactor; });
    for (int i = 0; i < kFastAnimatedSets; ++i) {
        if (CCEnemyAnimSet* set = m_world->m_enemyAnimSets[i]) {
            for (auto& frames : set->m_frames) {
                // Only the first three frames of each direction vector of sets 0 to 9 are scaled;
                // 0.5 followed by 2 returns them exactly to their times.
                ScaleFrameTimes(frames, kFastAnimatedFrames, frameTimeFactor);
            }
        }
    }
}

void CCEnemy_0_List::FastModeOn() {
    SetSpeed(2.0f, 0.5f);
}

void CCEnemy_0_List::FastModeOff() {
    SetSpeed(1.0f, 2.0f);
}
