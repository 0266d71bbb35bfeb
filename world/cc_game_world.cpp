#include "world/cc_game_world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/texture_manager.h"
#include "world/cc_picture.h"

namespace {

constexpr int kBackgrounds = 20;

}  // namespace

CCGameWorld::CCGameWorld() {
    m_selectedPadId = 0;
    m_constructed = LoadLoadingScreen();
}

CCGameWorld::~CCGameWorld() {
    // Later objects may refer to earlier ones (a list to its animation sets), so
    // they go first.
    while (!m_kept.empty()) m_kept.pop_back();
}

bool CCGameWorld::CanAfford(float price) const {
    return static_cast<double>(m_money) - static_cast<double>(price) >= 0.0;
}

// Money is an int and prices are floats: the sum is formed in double, where
// every int and float is exact.
void CCGameWorld::SpendMoney(float price) {
    SetMoney(static_cast<double>(m_money) - static_cast<double>(price));
}

void CCGameWorld::EarnMoney(float amount) {
    SetMoney(static_cast<double>(m_money) + static_cast<double>(amount));
}

void CCGameWorld::SetMoney(double value) {
    if (std::isnan(value)) return;
    const double bound = static_cast<double>(kMaxMoney);
    m_money = static_cast<int>(std::clamp(value, -bound, bound));
}

void CCGameWorld::LoadBackground(int index) {
    // Releasing the picture releases its texture and image, so only one level
    // background is ever held.
    m_backgroundOwner.reset();
    m_backgroundPicture = nullptr;
    m_backgroundImage = nullptr;
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(kBackgrounds)) return;

    CCTextureManager* textures = CCTextureManager::GetInstance();
    const std::string atlas = "568_bk" + std::to_string(index) + "_image.xml";
    const std::string name = "bk" + std::to_string(index);
    textures->LoadAtlas(atlas.c_str());
    m_backgroundImage = textures->GetImage(name.c_str());
    if (m_backgroundImage == nullptr) {
        // The get-ready screen resets the level on every frame: say it once.
        if (!m_backgroundReported[index]) {
            m_backgroundReported[index] = true;
            std::fprintf(stderr,
                         "[world] level background %d: no image \"%s\" after loading \"%s\"; the "
                         "level is played without its background\n",
                         index, name.c_str(), atlas.c_str());
        }
        return;
    }
    m_backgroundOwner = std::make_unique<CCPicture>(m_backgroundImage, name.c_str());
    m_backgroundPicture = m_backgroundOwner.get();
}
