#pragma once
// The enemy record: one CCEnemy_0 serves walkers, bosses and stones alike; what
// it is follows from m_kind. CCModel2DEnemy holds the hit points, the health
// bar, slow and stop, the animation and the colour, the step towards a
// way-point and the two drawing passes; CCEnemy_0 adds the walk along the path.
// Targeting, hits and projectiles read and write these fields directly.
#include <memory>

#include "engine/cc_collision_circle.h"
#include "engine/cc_sprite.h"

class CCEnemyAnimSet;

class CCModel2DEnemy : public CCSprite {
public:
    CCModel2DEnemy();
    virtual ~CCModel2DEnemy() = default;

    virtual void Update(float /*dt*/) {}
    virtual void UpdateCircle() { m_circle->SetCenter(m_x, m_y); }
    virtual void DrawCircle() {
        UpdateCircle();
        m_circle->DebugDraw();
    }
    virtual void ApplyTransform() {}

    // Turns towards (x, y) and sets this update's step, slowed while a slow
    // runs. Returns 1 and puts the enemy on the point when the step would pass
    // it; otherwise 0, and the caller moves the enemy by the step.
    int SteerTo(float x, float y, float dt);
    // The body image of the current frame in the enemy's colour; re-centres the
    // hit circle first, so the next step's tests see the drawn position.
    void DrawBody();
    // The health bar after a hit and the icon over a slowed enemy.
    void DrawStatus();
    void SetAnimSet(CCEnemyAnimSet* set) { m_animSet = set; }
    void SetColor(float r, float g, float b, float a);

    float m_reward = 0.0f;          // paid for the kill
    float m_hitBarTime = 0.0f;      // seconds the bar has shown since the last hit
    float m_hitBarDuration = 3.0f;  // the bar hides after this
    int m_hitBarVisible = 0;
    float m_hp = 0.0f;  // 0 or less: killed
    float m_maxHp = 0.0f;
    int m_frame = 0;  // 0..2
    int m_kind = 0;   // CCEnemyKind
    std::unique_ptr<CCCollisionCircle> m_circle;
    float m_spin = 0.0f;  // draw angle of stones, radians
    float m_color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    CCEnemyAnimSet* m_animSet = nullptr;  // shared, not owned
    // Path distance walked: the list's sort key and the towers' choice of target.
    float m_distance = 0.0f;
    int m_slowLevel = 0;  // 0, or 1..5 from the last slowing hit
    float m_slowTime = 0.0f;
    int m_slowIconFrame = 0;
    float m_stopTime = 0.0f;
    int m_stopped = 0;
    int m_stopLevel = 0;         // chooses the stop duration
    float m_speedFactor = 1.0f;  // 2 while fast mode is on
};

class CCEnemy_0 : public CCModel2DEnemy {
public:
    explicit CCEnemy_0(CCGameWorld* world);

    // Timers, animation, and the walk of walkers and bosses to the end of their
    // path, where the enemy turns inactive and the list counts the escape.
    void Update(float dt) override;

    float m_spinTime = 0.0f;
    float m_frameTime = 0.0f;
    int m_nextPoint = 0;  // way-point being walked to; 1 at spawn
    // Some tower has taken this enemy as its target: the list then clears those
    // targets when it removes the enemy.
    int m_targeted = 0;
    int m_route = 1;  // 1 or 2: the way-point set of the path table
    // Coin-drop right, taken over from every way-point reached.
    int m_dropsReward = 0;

private:
    void Walk(float dt);
};
