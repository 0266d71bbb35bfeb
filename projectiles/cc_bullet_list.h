#pragma once
// The pooled projectile lists, one per kind (CCGameWorld::m_bulletLists[k]).
// They share one mechanism: fire from the front of the pool, update from the
// back of the active vector, recycle spent projectiles and those beyond the
// outer bounds, clear, and switch the double speed. CCBulletList is what the
// application needs of every list; the kinds' own classes are in
// cc_bullet_lists.h.
#include "effects/cc_pooled_list.h"
#include "engine/cc_sprite_list.h"

class CCEnemy_0;
class CCBulletAnimSet;

class CCBulletList : public CCSpriteList {
public:
    // Marks every fired projectile inactive; the next Update recycles them.
    virtual void Clear() = 0;
    // Double-speed motion and animation on and off; only correct in turn.
    virtual void FastModeOn() = 0;
    virtual void FastModeOff() = 0;

protected:
    ~CCBulletList() = default;
};

// What the kinds differ in.
struct CCBulletKind {
    int pool;
    int animSet;      // index into CCGameWorld::m_bulletAnimSets
    float speed;      // pixels per frame
    bool damages;     // Fire takes the power from the kind's damage table
    bool fastFrames;  // fast mode halves the frame times of the set
};
const CCBulletKind& BulletKind(int kind);

// The set the list of `kind` gives its projectiles, or null.
CCBulletAnimSet* BulletAnimSet(CCGameWorld* world, int kind);
// The kind's damage at `level`, or null for a kind without damage or a level
// outside 0 to 4.
const float* BulletDamage(CCGameWorld* world, int kind, int level);
// The list-wide part of the speed switch: the set's frame times and the world's
// current bolt and beam times.
void SwitchBulletTimes(CCGameWorld* world, int kind, bool fast);

template <class TBullet>
class CCBulletListOf : public CCPooledList<TBullet, CCBulletList> {
    using Pool = CCPooledList<TBullet, CCBulletList>;

public:
    void Update(float dt) override {
        this->SweepEnded([dt](TBullet* bullet) { bullet->Update(dt); },
                         [](TBullet* bullet) { bullet->ReleaseTower(); });
    }
    void Clear() override { this->DeactivateAll(); }
    void FastModeOn() override { SetSpeed(2.0f, true); }
    void FastModeOff() override { SetSpeed(1.0f, false); }
    int Kind() const { return m_kind; }

protected:
    CCBulletListOf(CCGameWorld* world, int kind)
        : Pool(world, static_cast<std::size_t>(BulletKind(kind).pool),
               [world, kind] {
                   auto bullet = std::make_unique<TBullet>(world);
                   bullet->m_active = 0;
                   bullet->m_x = 0.0f;
                   bullet->m_y = 0.0f;
                   bullet->SetAnimSet(BulletAnimSet(world, kind));
                   bullet->m_frame = 0;
                   return bullet;
               }),
          m_kind(kind) {}

    // The front of the pool put in play at (x, y) with its target, speed,
    // level and (for the damaging kinds) power; null when the pool is empty.
    // The frame and the kind's own timers go on from the previous flight.
    TBullet* Launch(int level, float x, float y, CCEnemy_0* target) {
        TBullet* bullet = this->TakeNext();
        if (!bullet) {
            return nullptr;
        }
        bullet->m_speed = BulletKind(m_kind).speed;
        bullet->m_target = target;
        if (const float* power = BulletDamage(this->m_world, m_kind, level)) {
            bullet->m_power = *power;
        }
        bullet->m_x = x;
        bullet->m_y = y;
        bullet->m_active = 1;
        bullet->m_level = level;
        return bullet;
    }

private:
    void SetSpeed(float factor, bool fast) {
        this->ForEachObject([factor](TBullet* bullet) { bullet->m_speedFactor = factor; });
        SwitchBulletTimes(this->m_world, m_kind, fast);
    }

    int m_kind;
};
