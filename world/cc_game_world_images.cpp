// The image step of loading: every image field of the world, looked up once by
// name, with its anchor and colour. Nothing else looks these images up by name
// again; screens, pads, models and animation sets read the fields.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/image.h"
#include "engine/texture_manager.h"
#include "world/cc_game_world.h"
#include "world/cc_load_report.h"
#include "world/cc_picture.h"

namespace {

// How an image is set up once found. Images come out of their atlas centred
// and white; a colour of alpha < 0 means "leave the colour".
struct Look {
    enum class Anchor { kCentre, kKeep, kPoint };
    Anchor anchor = Anchor::kCentre;
    float ax = 0.0f;
    float ay = 0.0f;
    CCColor colour{1.0f, 1.0f, 1.0f, -1.0f};
};

Look Centred() {
    return {};
}
Look Kept() {
    return {Look::Anchor::kKeep, 0.0f, 0.0f, {1.0f, 1.0f, 1.0f, -1.0f}};
}
Look Tinted(float r, float g, float b, float a) {
    return {Look::Anchor::kCentre, 0.0f, 0.0f, {r, g, b, a}};
}
Look Faded(float a) {
    return Tinted(1.0f, 1.0f, 1.0f, a);
}
Look AnchoredAt(float ax, float ay, CCColor colour = {1.0f, 1.0f, 1.0f, -1.0f}) {
    return {Look::Anchor::kPoint, ax, ay, colour};
}

std::string Format(const char* pattern, ...) {
    char name[64];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(name, sizeof(name), pattern, args);
    va_end(args);
    return name;
}

// Looks names up in the texture manager and notes every one it lacks.
class ImageTaker {
public:
    explicit ImageTaker(CCLoadReport& report)
        : m_textures(CCTextureManager::GetInstance()), m_report(report) {}

    void LoadAtlas(const char* path) {
        if (!m_textures->LoadAtlas(path)) m_report.MissingAtlas(path);
    }

    CCImage* Take(const std::string& name, const Look& look = Centred()) {
        CCImage* image = m_textures->GetImage(name.c_str());
        if (image == nullptr) {
            m_report.MissingImage(name.c_str());
            return nullptr;
        }
        if (look.anchor == Look::Anchor::kCentre) {
            image->CenterAnchor();
        } else if (look.anchor == Look::Anchor::kPoint) {
            image->SetAnchor(look.ax, look.ay);
        }
        if (look.colour.a >= 0.0f) {
            image->SetColor(look.colour.r, look.colour.g, look.colour.b, look.colour.a);
        }
        return image;
    }

    // One name per slot, in slot order.
    template <std::size_t N>
    void TakeAll(CCImage* (&slots)[N], const char* const (&names)[N],
                 const Look& look = Centred()) {
        for (std::size_t i = 0; i < N; ++i) slots[i] = Take(names[i], look);
    }

    // The same name in `count` slots from the first.
    void TakeRepeated(CCImage** slots, int count, const char* name, const Look& look) {
        for (int i = 0; i < count; ++i) slots[i] = Take(name, look);
    }

private:
    CCTextureManager* m_textures;
    CCLoadReport& m_report;
};

// Base colours by tower kind.
constexpr CCColor kTowerBaseColours[CCGameWorld::kTowerKinds] = {
    {0.5f, 0.8f, 1.0f, 0.9f}, {0.2f, 0.9f, 1.0f, 0.9f}, {0.1f, 0.7f, 0.9f, 0.9f},
    {0.2f, 0.6f, 1.0f, 0.9f}, {0.3f, 0.8f, 1.0f, 0.9f}, {0.6f, 0.9f, 1.0f, 0.9f},
    {0.1f, 0.9f, 1.0f, 0.9f}, {0.3f, 0.7f, 1.0f, 0.9f}, {0.5f, 0.9f, 1.0f, 0.9f},
    {0.1f, 0.7f, 1.0f, 0.9f}, {0.4f, 0.9f, 1.0f, 0.9f}, {0.4f, 0.8f, 0.9f, 0.9f},
};

// Projectile image groups: which slots of a group hold which image. Groups 3
// and 10 have no entry: they never hold an image.
struct BulletGroup {
    int group;
    int slots;
    const char* name;  // the same image in every slot, unless `names` is given
    const char* const* names;
    Look look;
};

const char* const kBullet8Frames[] = {"bullet8_1", "bullet8_2", "bullet8_3", "bullet8_4"};

// The red shot's tint; group 1 shows the same image, so it carries the tint too.
const Look kRedShot = Tinted(0.9f, 0.0f, 0.0f, 0.5f);

const BulletGroup kBulletGroups[] = {
    {0, 3, "bullet0_1", nullptr, Centred()},
    {1, 3, "bullet1_1", nullptr, kRedShot},
    {2, 6, "bullet1_1", nullptr, kRedShot},
    {4, 3, "bullet3_1_missile", nullptr, Centred()},
    {5, 3, "bullet3_1_missile", nullptr, Centred()},
    {6, 3, "bullet5_1_laser4", nullptr, AnchoredAt(10.0f, 480.0f)},
    {7, 3, "bullet6_1", nullptr, Centred()},
    {8, 3, "bullet7_1", nullptr, Centred()},
    {9, 4, nullptr, kBullet8Frames, Centred()},
    {11, 3, "bullet3_1_missile", nullptr, Centred()},
};

struct EffectImage {
    const char* name;
    CCColor colour;  // white: the image keeps the white it has
};

const EffectImage kEffectImages[23] = {
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},        {"white_4_1", {1.0f, 1.0f, 1.0f, 0.4f}},
    {"white_4_2", {0.59f, 0.8f, 0.79f, 0.8f}},  {"white_4_3", {0.0f, 0.0f, 1.0f, 0.5f}},
    {"white_5_1", {1.0f, 1.0f, 1.0f, 0.25f}},   {"white_5_2", {1.0f, 0.0f, 0.0f, 0.25f}},
    {"white_5_3", {0.0f, 0.0f, 1.0f, 0.25f}},   {"white_10_a_1", {1.0f, 1.0f, 1.0f, 0.4f}},
    {"white_10_a_2", {1.0f, 0.0f, 0.0f, 0.4f}}, {"white_10_a_3", {0.0f, 0.0f, 1.0f, 0.5f}},
    {"white_10_b_1", {1.0f, 1.0f, 1.0f, 0.4f}}, {"white_10_b_2", {1.0f, 0.0f, 0.0f, 0.8f}},
    {"white_10_b_3", {0.0f, 0.0f, 1.0f, 0.6f}}, {"white_11_a_1", {1.0f, 1.0f, 1.0f, 0.1f}},
    {"white_11_a_2", {1.0f, 1.0f, 1.0f, 0.1f}}, {"white_11_b_1", {1.0f, 0.5f, 0.0f, 0.1f}},
    {"white_11_b_2", {1.0f, 0.5f, 0.0f, 0.1f}}, {"white_11_c_1", {0.5f, 0.0f, 1.0f, 0.1f}},
    {"white_11_c_2", {0.5f, 0.0f, 1.0f, 0.1f}}, {"white2", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"white3", {1.0f, 1.0f, 1.0f, 1.0f}},       {"white4", {1.0f, 1.0f, 1.0f, 0.4f}},
    {"white5", {1.0f, 1.0f, 1.0f, 0.4f}},
};

bool IsWhite(const CCColor& c) {
    return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
}

}  // namespace

const char* const CCGameWorld::kImageAtlases[kImageAtlasCount] = {
    "smallmap_1.xml", "smallmap_2.xml", "568_menu_1_1_image.xml", "z.xml", "z2.xml"};

bool CCGameWorld::LoadImages() {
    CCLoadReport report;
    ImageTaker take(report);
    // An atlas and its picture may take a while; the player may not wait, so
    // the stop request is asked inside each load as well as between them.
    CCTextureManager* textures = CCTextureManager::GetInstance();
    textures->SetStopRequest(m_stopLoading);
    // Every atlas before the first lookup; where two define a name, the first wins.
    for (const char* atlas : kImageAtlases) {
        take.LoadAtlas(atlas);
        if (textures->LoadStopped()) break;
    }
    m_loadingStopped = textures->LoadStopped();
    textures->SetStopRequest(nullptr);
    if (m_loadingStopped) return false;

    take.TakeAll(m_buttonImages, {"button_1", "button_2", "button_3"});
    m_cursorImage = take.Take("mouse");
    for (int i = 0; i < 10; ++i) m_explosionImages[i] = take.Take(Format("explosion_%d", i + 1));
    m_explosionImages[10] = take.Take("explosion_10");
    take.TakeRepeated(m_sparkImages, 4, "explosion_7", Centred());

    // Enemies and stones: looked up as they are, then centred in one pass.
    for (int k = kWalkerImageNumbers.first; k <= kWalkerImageNumbers.last; ++k) {
        for (auto& direction : m_enemyImages[k]) {
            for (int f = 0; f < 3; ++f)
                direction[f] = take.Take(Format("enemy_%d_%d", k, f), Kept());
        }
    }
    for (int k = kStoneImageNumbers.first; k <= kStoneImageNumbers.last; ++k) {
        const char letter = static_cast<char>('a' + (k - kStoneImageNumbers.first));
        for (auto& direction : m_enemyImages[k]) {
            for (int f = 0; f < 3; ++f) {
                direction[f] = take.Take(Format("stone_%c_%d", letter, f + 1), Kept());
            }
        }
    }
    for (auto& index : m_enemyImages) {
        for (auto& direction : index) {
            for (CCImage* image : direction) {
                if (image != nullptr) image->CenterAnchor();
            }
        }
    }

    for (int k = 0; k < kTowerKinds; ++k) {
        m_towerIconDisabledImages[k] = take.Take(Format("tower%d_tai_1_1_disable", k));
    }
    for (int k = 0; k < kTowerKinds; ++k) {
        for (int level = 0; level < kTowerLevels; ++level) {
            for (int f = 0; f < 2; ++f) {
                m_towerTurretImages[k][level][f] =
                    take.Take(Format("tower%d_tai_%d_%d", k, level + 1, f + 1));
            }
        }
    }
    m_barImages[0] = take.Take("moneybar");
    m_barImages[1] = take.Take("displaybar", Faded(0.7f));
    m_barImages[2] = take.Take("displaybar_2", Faded(0.7f));
    m_barImages[3] = take.Take("adbar", Faded(0.3f));
    for (int k = 0; k < kTowerKinds; ++k) {
        const CCColor& c = kTowerBaseColours[k];
        m_towerBaseImages[k] = take.Take(Format("tower%d_di", k), Tinted(c.r, c.g, c.b, c.a));
    }
    for (int k = 0; k < kTowerKinds; ++k) {
        m_towerBaseDisabledImages[k] = take.Take(Format("tower%d_di_disable", k), Faded(0.7f));
    }
    for (const BulletGroup& g : kBulletGroups) {
        for (int s = 0; s < g.slots; ++s) {
            m_bulletImages[g.group][s] =
                take.Take(g.names != nullptr ? g.names[s] : g.name, g.look);
        }
    }
    m_padMenuImages[1] = take.Take("menu_upgrade");
    m_padMenuImages[2] = take.Take("menu_upgrade_disable");
    m_padMenuImages[3] = take.Take("menu_sell");
    m_padMenuImages[4] = take.Take("menu_sell_disable");

    // Thumbnails keep the anchor of their atlas; their pictures centre them.
    for (int n = 0; n < 20; ++n)
        m_mapThumbnailImages[n] = take.Take(Format("bk%d_small", n), Kept());
    for (int n = 0; n < 20; ++n) {
        // A second call must not leave a picture behind that would release the
        // image of the current one when the world goes.
        if (m_mapThumbnailPictures[n] != nullptr) continue;
        m_mapThumbnailPictures[n] = Keep(
            std::make_unique<CCPicture>(m_mapThumbnailImages[n], Format("bk%d_small", n).c_str()));
    }

    take.TakeAll(m_gateImages, {"pic_fire1", "pic_fire2", "pic_fire3"}, Faded(0.4f));
    take.TakeAll(m_arrowImages, {"pic_arrow_1", "pic_arrow_2", "pic_arrow_3"}, Faded(0.4f));
    take.TakeAll(m_slowIconImages, {"speeddown0", "speeddown1", "speeddown2"}, Faded(0.4f));
    m_enemyShadowImage = take.Take("enemy_shadow", Faded(0.5f));
    m_menuImage = take.Take("menu_1_1");
    m_frameImage = take.Take("biankuang");
    m_padMenuImages[0] = take.Take("box", Faded(0.6f));
    take.TakeAll(m_hudImages, {"pic_continue", "pic_doublecontinue", "pic_doublecontinuenow",
                               "pic_stop", "pic_sound", "pic_notsound", "pic_option", "menu_window",
                               "button_1", "button_2", "button_disable"});
    m_arrowHeadImages[1] = take.Take("pic_arrowheadright");
    m_arrowHeadImages[0] = take.Take("pic_arrowheadleft");
    take.TakeAll(m_coinImages, {"bi2", "bi5"});
    take.TakeAll(m_moneyGainImages,
                 {"pic_add_3", "pic_add_5", "pic_add_10", "pic_add_20", "pic_add_50", "pic_add_80"},
                 Kept());
    m_healthBarImages[0] =
        take.Take("bloodbar_1", AnchoredAt(0.0f, 0.0f, {1.0f, 1.0f, 1.0f, 0.6f}));
    m_healthBarImages[1] =
        take.Take("bloodbar_2", AnchoredAt(0.0f, 0.0f, {1.0f, 1.0f, 1.0f, 0.6f}));
    m_healthBarImages[2] =
        take.Take("bloodbar_1_e", AnchoredAt(0.0f, 0.0f, {1.0f, 1.0f, 1.0f, 0.4f}));
    m_healthBarImages[3] =
        take.Take("bloodbar_2_e", AnchoredAt(0.0f, 0.0f, {1.0f, 1.0f, 1.0f, 0.4f}));
    m_padImages[0] = take.Take("tower_dizuo", Faded(0.4f));
    m_padImages[1] = take.Take("towergroup_di_back_1", Faded(0.35f));
    m_padImages[2] = take.Take("towergroup_di_back_2", Faded(0.35f));
    m_padImages[3] = take.Take("clickenemybian", Faded(0.5f));
    for (int level = 0; level < kTowerLevels; ++level) {
        m_towerLevelImages[level] = take.Take(Format("pic_towerlevel_%d", level + 1));
    }
    return report.Publish("loading images");
}

void CCGameWorld::TakeEffectImages(CCLoadReport& report) {
    ImageTaker take(report);
    for (int i = 0; i < 23; ++i) {
        const EffectImage& effect = kEffectImages[i];
        const CCColor& c = effect.colour;
        m_effectImages[i] =
            take.Take(effect.name, AnchoredAt(0.0f, 0.0f, IsWhite(c) ? CCColor{1, 1, 1, -1} : c));
    }
}

bool CCGameWorld::LoadLoadingScreen() {
    CCLoadReport report;
    ImageTaker take(report);
    take.LoadAtlas("z4.xml");
    take.LoadAtlas("568_menubackimage.xml");
    m_loadingImage = take.Take("loading_png");
    m_menuBackImage = take.Take("menubackimage_m7");
    return report.Publish("starting up");
}
