#include <iterator>

#include "app/cc_game_app.h"
#include "engine/renderer.h"
#include "engine/state_warm_up.h"

namespace {

using Shape = CCWarmTexture;

// What the playing screen draws in: the level background (unblended, one
// texel per pixel), the atlases' images at one texel per pixel and scaled,
// explosions and fine bolts (added, linear), range discs and bolt strips
// (added, nearest), rings (by the alpha below them), and the sparks of bolts
// and beams (lit, added). A state the loading and menu screens have met
// already costs nothing here.
constexpr CCWarmState kPlayingStates[] = {
    {Shape::kNotPowerOfTwo, BLEND_NORMAL, false, true, false},
    {Shape::kPowerOfTwo, BLEND_NORMAL, false, false, false},
    {Shape::kPowerOfTwo, BLEND_NORMAL, true, false, false},
    {Shape::kPowerOfTwo, BLEND_ADDITIVE, true, false, false},
    {Shape::kPowerOfTwo, BLEND_ADDITIVE, false, false, false},
    {Shape::kPowerOfTwo, BLEND_DEST_ALPHA, false, false, false},
    {Shape::kPowerOfTwo, BLEND_ADDITIVE, false, false, true},
    {Shape::kPowerOfTwo, BLEND_ADDITIVE, true, false, true},
};

}  // namespace

void CCGameApp::WarmPlayingStates() {
    if (m_playingStatesWarm) return;
    m_playingStatesWarm = true;
    WarmDriverStates(kPlayingStates, static_cast<int>(std::size(kPlayingStates)));
}
