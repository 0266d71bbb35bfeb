#pragma once
// A play field on map 0 for the tower tests: pads built at chosen levels,
// enemies and stones placed by hand with a known hit circle, and one step of
// the play as the playing screen runs it (combat manager, then both pad lists).
#include <gtest/gtest.h>

#include "sim_world.h"

class TowerField : public ::testing::Test {
protected:
    // A power of two, so that sums of steps are exact.
    static constexpr float kStep = 1.0f / 64.0f;
    static constexpr float kEnemyRadius = 10.0f;

    // A walker (kinds below 200; the record of kind 0 relabelled) or a stone
    // (250 to 257) at (x, y) that has walked `distance`.
    CCEnemy_0* EnemyAt(int kind, float x, float y, float distance = 0.0f, float hp = 100.0f) {
        if (kind >= 250) {
            sim.enemies().SpawnStone(kind, x, y, hp);
        } else {
            sim.enemies().Spawn(0, 1);
        }
        CCEnemy_0* enemy = sim.enemies().m_active.back();
        enemy->m_kind = kind;
        enemy->m_x = x;
        enemy->m_y = y;
        enemy->m_distance = distance;
        enemy->m_hp = hp;
        enemy->m_circle->SetRadius(kEnemyRadius);
        enemy->UpdateCircle();
        return enemy;
    }
    void MoveTo(CCEnemy_0* enemy, float x, float y) {
        enemy->m_x = x;
        enemy->m_y = y;
        enemy->UpdateCircle();
    }

    // The list of the kind's family.
    CCPadList& ListOf(int kind) {
        return kind < 6 ? static_cast<CCPadList&>(sim.pads()) : sim.pads2();
    }
    // A pad at (x, y) built with `kind` at `level` through the saved-game
    // restore, which spends nothing.
    CCPadRecord& BuiltPad(int kind, float x = 0.0f, float y = 0.0f, int level = 0) {
        CCPadList& list = ListOf(kind);
        list.AddPad(++m_lastId, 0, 0, x, y, 40, 40);
        list.RestoreTower(m_lastId, kind, level);
        return *list.m_activePads.back();
    }
    template <class Tower>
    Tower& TowerOf(CCPadRecord& pad) {
        return *static_cast<Tower*>(pad.CurrentTower());
    }

    // One simulation step of the towers: targets and hits, then the updates.
    void Step(float dt = kStep) {
        w.m_combatManager->Update(dt);
        sim.pads().Update(dt);
        sim.pads2().Update(dt);
    }

    template <class List>
    List& Bullets(int kind) {
        return sim.bullet<List>(kind);
    }

    SimWorld sim;
    CCGameWorld& w = sim.world;

private:
    int m_lastId = 0;
};
