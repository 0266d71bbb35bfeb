#pragma once
// The twelve projectile list classes, CCBullet_0_List to CCBullet_11_List, and
// the three ways of firing: homing shots, lightning bolts and beams.
#include "projectiles/cc_bullet_list.h"
#include "projectiles/cc_bullets.h"

// Homing shots, missiles and the never-fired shells.
template <class TBullet>
class CCHomingBulletList : public CCBulletListOf<TBullet> {
public:
    // Launches one projectile from (x, y) aimed at the target; nothing when
    // every projectile is in flight.
    void Fire(int level, float x, float y, CCEnemy_0* target);
    // Later shots lie over earlier ones.
    void Draw() override {
        for (TBullet* bullet : this->m_active) {
            bullet->Draw();
        }
    }

protected:
    using CCBulletListOf<TBullet>::CCBulletListOf;
};

template <class TBullet>
class CCBoltBulletList : public CCBulletListOf<TBullet> {
public:
    // A bolt from the tower at (x, y) to the target; the tower shows its firing
    // frame while the bolt lasts.
    void Fire(int level, float x, float y, CCEnemy_0* target, CCShotTower* tower, int side);
    // Every bolt still in play with a target, re-aimed at where the target now
    // is and drawn as a fresh mesh, also while the game is paused. The fine
    // strips of kind 10 keep the linear filter; every other strip of these
    // lists is drawn with nearest filtering.
    void Draw() override;

protected:
    using CCBulletListOf<TBullet>::CCBulletListOf;
};

template <class TBullet>
class CCBeamBulletList : public CCBulletListOf<TBullet> {
public:
    // A beam from the tower at (x, y) turned to the target; the tower shows its
    // firing frame while the beam lasts.
    void Fire(int level, float x, float y, CCEnemy_0* target, CCShotTower* tower);
    // Every beam as a fresh mesh along its heading, also while the game is
    // paused, so that it flickers.
    void Draw() override;

protected:
    using CCBulletListOf<TBullet>::CCBulletListOf;
};

class CCBullet_0_List final : public CCHomingBulletList<CCBullet_0> {
public:
    explicit CCBullet_0_List(CCGameWorld* world) : CCHomingBulletList(world, 0) {}
};
class CCBullet_1_List final : public CCHomingBulletList<CCBullet_1> {
public:
    explicit CCBullet_1_List(CCGameWorld* world) : CCHomingBulletList(world, 1) {}
};
class CCBullet_2_List final : public CCHomingBulletList<CCBullet_2> {
public:
    explicit CCBullet_2_List(CCGameWorld* world) : CCHomingBulletList(world, 2) {}
};
class CCBullet_3_List final : public CCHomingBulletList<CCBullet_3> {
public:
    explicit CCBullet_3_List(CCGameWorld* world) : CCHomingBulletList(world, 3) {}
};
class CCBullet_4_List final : public CCBoltBulletList<CCBullet_4> {
public:
    explicit CCBullet_4_List(CCGameWorld* world) : CCBoltBulletList(world, 4) {}
};
class CCBullet_5_List final : public CCBeamBulletList<CCBullet_5> {
public:
    explicit CCBullet_5_List(CCGameWorld* world) : CCBeamBulletList(world, 5) {}
};
class CCBullet_6_List final : public CCHomingBulletList<CCBullet_6> {
public:
    explicit CCBullet_6_List(CCGameWorld* world) : CCHomingBulletList(world, 6) {}
};
class CCBullet_7_List final : public CCHomingBulletList<CCBullet_7> {
public:
    explicit CCBullet_7_List(CCGameWorld* world) : CCHomingBulletList(world, 7) {}
};
class CCBullet_8_List final : public CCHomingBulletList<CCBullet_8> {
public:
    explicit CCBullet_8_List(CCGameWorld* world) : CCHomingBulletList(world, 8) {}
};
class CCBullet_9_List final : public CCHomingBulletList<CCBullet_9> {
public:
    explicit CCBullet_9_List(CCGameWorld* world) : CCHomingBulletList(world, 9) {}
};
class CCBullet_10_List final : public CCBoltBulletList<CCBullet_10> {
public:
    explicit CCBullet_10_List(CCGameWorld* world) : CCBoltBulletList(world, 10) {}
};
class CCBullet_11_List final : public CCBeamBulletList<CCBullet_11> {
public:
    explicit CCBullet_11_List(CCGameWorld* world) : CCBeamBulletList(world, 11) {}
};
