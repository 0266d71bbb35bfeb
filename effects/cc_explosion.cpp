/*
 * Drives one explosion particle with one of three behaviours. A kill spark flies on a random
 * heading, slows and fades. Smoke shrinks while its colour flickers. A hit flash takes its colour
 * from the table by kind and shrinks for 0.1 s. Start picks the behaviour and makes its random
 * draws from GameRand, Update advances it once per call, and Draw tints and draws the chosen image
 * rotated. A particle ends by clearing m_alive, not m_active.
 */
#include "effects/cc_explosion.h"

#include <cmath>

#include "engine/image.h"
#include "engine/renderer.h"
#include "world/cc_game_world.h"
#include "world/game_random.h"

namespace {
// Converts degrees to radians: pi / 180.
constexpr float kDegToRad = 0.017453292f;
constexpr float kStartSpeed = 0.5f;

// (rand() % 100) / 100: one random colour component.
float RandomComponent() {
    return static_cast<float>(GameRand() % 100) / 100.0f;
}

struct HitLook {
    int kind;
    float color[4];
};
// The flash of each hit kind; every flash starts at scale 0.8 and lasts 0.1 s.
constexpr HitLook kHitLooks[] = {
    {500, {1.0f, 1.0f, 1.0f, 0.5f}}, {501, {1.0f, 1.0f, 1.0f, 0.8f}},
    {503, {0.5f, 1.0f, 0.5f, 0.8f}}, {504, {1.0f, 0.5f, 1.0f, 0.8f}},
    {505, {1.0f, 0.3f, 0.8f, 0.8f}}, {506, {0.9f, 0.6f, 0.3f, 0.8f}},
    {507, {0.4f, 0.6f, 0.8f, 0.8f}}, {509, {0.8f, 0.4f, 0.6f, 0.8f}},
    {510, {0.6f, 0.8f, 0.4f, 0.8f}},
};

// Returns null for a kind not in the table; Start then accepts that kind only if it is a spark or
// smoke.
const HitLook* FindHitLook(int kind) {
    for (const HitLook& look : kHitLooks) {
        if (look.kind == kind) {
            return &look;
        }
    }
    return nullptr;
}
}  // namespace

CCProExplosion_1::CCProExplosion_1(CCGameWorld* world) {
    m_world = world;
    m_y = m_top + 10.0f;
    CopyImages();
}

void CCProExplosion_1::CopyImages() {
    for (int i = 0; i < kImages; ++i) {
        m_images[i] = m_world ? m_world->m_explosionImages[i] : nullptr;
    }
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void CCProExplosion_1::SetColor(float r, float g, float b, float a) {
    m_color[0] = r;
    m_color[1] = g;
    m_color[2] = b;
    m_color[3] = a;
}

void CCProExplosion_1::SetHeading(float angle) {
    m_heading = angle;
    m_stepX = std::cos(angle * kDegToRad) * m_speed;
    m_stepY = std::sin(angle * kDegToRad) * m_speed;
}

bool CCProExplosion_1::Start(float x, float y, int kind, int image) {
    const HitLook* hit = FindHitLook(kind);
    if (kind != EXPLOSION_KILL_SPARK && kind != EXPLOSION_SMOKE && !hit) {
        return false;
    }
    m_posX = x;
    m_posY = y;
    m_active = 1;
    m_alive = 1;
    // The heading draw comes before any kind's own draws, so every accepted start takes at least
    // one GameRand value.
    m_direction = static_cast<float>(GameRand() % 360);
    m_speed = kStartSpeed;
    m_age = 0.0f;
    m_stepX = 0.0f;
    m_stepY = 0.0f;
    // The draws below keep their order: speed, new direction, then blue,
    // green and red.
    if (kind == EXPLOSION_KILL_SPARK) {
        // Speed runs from 0.3 to 6.2. For example, a draw of 45 gives 4.5 + 0.3 = 4.8.
        m_speed = static_cast<float>(GameRand() % 60) / 10.0f + 0.3f;
        m_scaleX = m_scaleY = 0.9f;
        m_lifetime = 2.5f;
        // The step is set from the first direction, then the direction is redrawn. Update
        // re-steers by the second direction on every call, so the first one moves nothing.
        SetHeading(m_direction);
        m_direction = static_cast<float>(GameRand() % 360);
        float b = RandomComponent();
        float g = RandomComponent();
        float r = RandomComponent();
        SetColor(r, g, b, 1.0f);
        SetImage(image);
    } else if (kind == EXPLOSION_SMOKE) {
        m_scaleX = m_scaleY = 0.6f;
        m_lifetime = 1.0f;
        SetColor(1.0f, 1.0f, 1.0f, 0.6f);
        SetImage(image);
        m_rotation = static_cast<float>(GameRand() % 360);
    } else {
        m_scaleX = m_scaleY = 0.8f;
        m_lifetime = 0.1f;
        SetColor(hit->color[0], hit->color[1], hit->color[2], hit->color[3]);
        SetImage(image);
    }
    m_kind = kind;
    return true;
}

void CCProExplosion_1::Fade(float amount) {
    // Alpha drops until it is no longer positive, and only the call after that ends the particle.
    // So 0.02 becomes -0.01 first, and the next call ends it.
    if (m_color[3] > 0.0f) {
        m_color[3] -= amount;
    } else {
        m_alive = 0;
    }
}

void CCProExplosion_1::Update(float dt) {
    m_age += dt;
    // Rotation climbs 4 degrees per call, whatever dt is, and wraps to 0 once it passes 360.
    if (m_rotation > 360.0f) {
        m_rotation = 0.0f;
    } else {
        m_rotation += 4.0f;
    }
    if (m_kind == EXPLOSION_KILL_SPARK) {
        // Speed falls 0.2 per call: a start speed of 4.8 reaches about zero after 24 calls, and a
        // later call ends the spark.
        if (m_speed > 0.0f) {
            m_speed -= 0.2f;
        } else {
            m_alive = 0;
        }
        SetHeading(m_direction);
        m_posX += m_stepX;
        m_posY += m_stepY;
        Fade(0.03f);
        // The 2.5 s lifetime counts in dt, while speed and alpha count in calls, so whichever runs
        // out first ends the spark.
        if (m_lifetime < m_age) {
            m_alive = 0;
        }
    } else if (m_kind == EXPLOSION_SMOKE) {
        if (m_scaleX > 0.0f) {
            m_scaleX -= 0.01f;
            m_scaleY -= 0.01f;
            m_color[0] = RandomComponent();
            m_color[1] = RandomComponent();
            m_color[2] = RandomComponent();
        } else {
            m_alive = 0;
        }
        // Smoke's age is reset on every call, so only shrinking ends it: from 0.6 at 0.01 per
        // call, after about 60 calls.
        m_age = 0.0f;
    } else {
        if (m_lifetime < m_age) {
            m_alive = 0;
            m_age = 0.0f;
        }
        // A flash shrinks only in x; its y scale stays at 0.8.
        if (m_scaleX > 0.0f) {
            m_scaleX -= 0.01f;
        }
    }
}

void CCProExplosion_1::Draw() {
    // An image index outside the copied images, or a missing image or renderer, draws nothing.
    CCImage* image = m_imageIndex >= 0 && m_imageIndex < kImages ? m_images[m_imageIndex] : nullptr;
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (!image || !renderer) {
        return;
    }
    image->SetColor(m_color[0], m_color[1], m_color[2], m_color[3]);
    renderer->DrawImage(image, m_posX, m_posY, (m_rotation - 90.0f) * kDegToRad, m_scaleX,
                        m_scaleY);
}
