#pragma once
// A coin dropped by a kill. It lies still, turns through its frames and pays
// itself out one second after the drop: kind 0 is worth 3, kind 1 worth 10.
#include <memory>

#include "engine/cc_collision_circle.h"
#include "engine/cc_sprite.h"

class CCRewardAnimSet;

class CCModel2DReward : public CCSprite {
public:
    CCModel2DReward();
    virtual ~CCModel2DReward() = default;

    virtual void Update(float /*dt*/) {}
    virtual void UpdateCircle() { m_circle->SetCenter(m_x, m_y); }
    virtual void DrawCircle() { UpdateCircle(); }
    virtual void ApplyTransform() {}

    int m_frame = 0;  // 0..2
    int m_kind = 0;   // 0 or 1
    // No game rule tests it; it follows the coin for the debug outline.
    std::unique_ptr<CCCollisionCircle> m_circle;
    float m_color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    CCRewardAnimSet* m_animSet = nullptr;  // shared, not owned
};

class CCReward : public CCModel2DReward {
public:
    static constexpr int kKinds = 2;

    explicit CCReward(CCGameWorld* world);

    void Update(float dt) override;

    float m_frameTime = 0.0f;   // seconds in the current frame
    float m_payoutTime = 0.0f;  // seconds since the drop
};
