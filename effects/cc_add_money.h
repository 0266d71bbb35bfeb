#pragma once
// A floating money marker: the picture of an amount that rises from where money
// was earned and vanishes after 0.7 s. It only shows money; it pays nothing.
#include "engine/cc_sprite.h"

class CCAddMoneyAnimSet;

class CCModel2DAddMoney : public CCSprite {
public:
    CCModel2DAddMoney() = default;
    virtual ~CCModel2DAddMoney() = default;

    virtual void Update(float /*dt*/) {}
    // Markers have no collision circle.
    virtual void UpdateCircle() {}
    virtual void DrawCircle() { UpdateCircle(); }
    virtual void ApplyTransform() {}

    int m_frame = 0;                         // 0..2
    CCAddMoneyAnimSet* m_animSet = nullptr;  // shared, not owned
};

class CCAddMoney : public CCModel2DAddMoney {
public:
    explicit CCAddMoney(CCGameWorld* world);

    void Update(float dt) override;

    float m_lifeTimer = 0.0f;  // seconds since the marker was added
    float m_lifetime = 0.7f;   // ends once m_lifeTimer exceeds it
    float m_frameTime = 0.0f;  // seconds in the current frame
};
