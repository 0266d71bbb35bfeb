#pragma once
// Base of every object list. Lists live as long as the world that owns them,
// so no virtual destructor is needed; a list is never deleted through this base.
#include "engine/cc_base.h"

class CCSpriteList : public CCBase {
public:
    CCSpriteList() = default;

    virtual void Update(float /*dt*/) {}
    virtual void Draw() {}

protected:
    ~CCSpriteList() = default;
};
