#pragma once
// Explosion particles: kill sparks, missile smoke and the flashes of hits. The
// kind fixes a particle's start values and the rule by which it moves, shrinks,
// fades and ends.
#include "engine/cc_sprite.h"

class CCImage;

// The effect kinds that game code asks for.
enum CCExplosionKind {
    EXPLOSION_KILL_SPARK = 6,
    EXPLOSION_SMOKE = 103,
    // The hit of projectile kind k is EXPLOSION_HIT_FIRST + k; both beam kinds
    // show EXPLOSION_HIT_FIRST + 5.
    EXPLOSION_HIT_FIRST = 500,
    EXPLOSION_HIT_LAST = 510,
};

class CCExpSprite2D : public CCSprite {
public:
    CCExpSprite2D() = default;
    virtual ~CCExpSprite2D() = default;

    // Particles turn through the renderer's angle; nothing applies a matrix.
    virtual void ApplyTransform() {}
};

class CCProExplosion_1 : public CCExpSprite2D {
public:
    static constexpr int kImages = 11;

    explicit CCProExplosion_1(CCGameWorld* world);

    // Copies the world's eleven explosion images and turns the particle white.
    void CopyImages();
    // Sets the start values of `kind` (image is the index into m_images); false
    // when the kind is not one the game knows.
    bool Start(float x, float y, int kind, int image);
    void Update(float dt);
    void Draw();
    // Turns the current GL matrix by the particle's direction; the particles
    // themselves turn through the renderer's angle and never call it.

    void SetColor(float r, float g, float b, float a);
    void SetImage(int index) { m_imageIndex = index; }
    // Heading in degrees; the step follows from it and the current speed.
    void SetHeading(float angle);

    CCImage* m_images[kImages] = {};
    float m_posX = 0.0f;  // where the particle moves and is drawn
    float m_posY = 0.0f;
    float m_color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_rotation = 0.0f;  // degrees; drawn at m_rotation - 90
    int m_imageIndex = 0;     // 0..10
    float m_lifetime = 0.3f;  // seconds
    int m_alive = 1;          // 0 ends the particle
    float m_scaleX = 2.0f;
    float m_scaleY = 2.0f;
    int m_kind = 1;            // CCExplosionKind
    float m_direction = 0.0f;  // degrees, 0..359

private:
    void Fade(float amount);
};
