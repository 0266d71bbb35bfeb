/*
 * Describes every sound effect of the game as a list of synthesizer layers and renders each list
 * into one mono buffer. Each recipe function returns layers built by chaining settings on a Layer,
 * often with several layers starting at different times. Effects pairs each game sound file name
 * with a peak value and its recipe. RenderEffect mixes one entry's layers at kEffectRate and seeds
 * the noise from the file name, so every run produces the same samples.
 */
#include "assets/sound/effects.h"

#include <algorithm>
#include <cmath>

#include "app/cc_sound_files.h"

namespace assets::sound {
namespace {

using W = Wave;

// Noise layers pass 1.0 where pitched layers pass their frequency, and are then shaped by the
// filters chained onto them.
Layer Noise(float length) {
    return Layer(W::kNoise, 1.0f, length);
}

// Takes a MIDI note number through MidiToHz, so recipes can be written as notes.
float Hz(int midi) {
    return MidiToHz(static_cast<float>(midi));
}

// A bell-like partial: a sine whose FM sidebands fade out as it rings.
Layer Bell(float hz, float start, float length, float gain, float ratio = 3.5f) {
    // Sell and Logo pass a ratio of 2, and one IceShard partial passes 2.76; the other calls keep
    // 3.5.
    return Layer(W::kSine, hz, length)
        .At(start)
        .Attack(0.001f)
        .Curve(3)
        .Fm(ratio, 1.4f, 0)
        .Gain(gain);
}

// Brass-like note: a saw pair whose filter closes as the note goes on.
Layer Brass(int midi, float start, float length, float gain) {
    return Layer(W::kSaw, Hz(midi), length)
        .Detune(7)
        .At(start)
        .Attack(0.02f)
        .Curve(0.6f)
        .Release(0.08f)
        .LowPass(3200, 1300)
        .Gain(gain);
}

// --- tower shots, one per tower kind -----------------------------------------

std::vector<Layer> GunShot() {
    return {Layer(W::kSquare, 1400, 0.11f)
                .Sweep(380)
                .Attack(0.001f)
                .Curve(2)
                .LowPass(6000, 1500)
                .Gain(0.6f),
            Noise(0.03f).BandPass(3000).Curve(3).Gain(0.5f),
            Layer(W::kSine, 220, 0.08f).Sweep(90).Curve(2).Gain(0.4f)};
}

std::vector<Layer> SlowingShot() {
    return {Layer(W::kSine, 520, 0.28f)
                .Sweep(180)
                .Attack(0.01f)
                .Curve(1.5f)
                .Vibrato(18, 1.5f)
                .Gain(0.7f),
            Layer(W::kTriangle, 1040, 0.2f).Sweep(360).LowPass(2500).Curve(1.5f).Gain(0.25f),
            Noise(0.18f).BandPass(1200, 400).Attack(0.01f).Curve(2).Gain(0.15f)};
}

std::vector<Layer> PulseRing() {
    return {Layer(W::kSine, 90, 0.45f).Sweep(45).Attack(0.004f).Curve(2).Gain(0.6f),
            Noise(0.7f).LowPass(400, 3000).Resonance(1.2f).Attack(0.15f).Curve(1.5f).Gain(0.9f),
            Noise(0.6f).BandPass(900).Crackle(60).Attack(0.1f).Curve(1).Gain(0.5f)};
}

std::vector<Layer> MissileLaunch() {
    return {Noise(0.34f).BandPass(600, 2500).Resonance(1.5f).Attack(0.02f).Curve(1.2f).Gain(0.9f),
            Layer(W::kSaw, 110, 0.3f).Sweep(70).LowPass(500).Curve(2).Gain(0.5f),
            Noise(0.05f).HighPass(4000).Curve(3).Gain(0.4f)};
}

std::vector<Layer> ElectricBolt() {
    return {
        Layer(W::kSaw, 95, 0.34f).Sweep(80).Detune(30).BandPass(1800).Tremolo(50, 0.6f).Gain(0.5f),
        Noise(0.36f).HighPass(2500).Crackle(120).Gain(0.9f),
        Layer(W::kSine, 3200, 0.12f).Sweep(1200).Fm(1.41f, 3).Curve(2).Gain(0.3f)};
}

std::vector<Layer> LaserBeam() {
    return {Layer(W::kSine, 1800, 0.34f)
                .Sweep(1300)
                .Fm(0.5f, 2, 0.5f)
                .Curve(0.8f)
                .Vibrato(30, 0.3f)
                .Gain(0.6f),
            Layer(W::kSaw, 900, 0.34f).Sweep(650).LowPass(3500).Gain(0.25f),
            Noise(0.03f).HighPass(6000).Curve(2).Gain(0.2f)};
}

std::vector<Layer> RapidShot() {
    return {Layer(W::kSquare, 2400, 0.07f)
                .Sweep(900)
                .BandPass(2500)
                .Resonance(1.5f)
                .Curve(2.5f)
                .Gain(0.6f),
            Noise(0.04f).HighPass(3000).Curve(3).Gain(0.6f),
            Layer(W::kSine, 300, 0.05f).Sweep(120).Curve(2).Gain(0.4f)};
}

// Three bell partials enter 0.04 s apart, at 0, 0.04 and 0.08 s, over a short sine at 700 and a
// longer high noise hiss.
std::vector<Layer> IceShard() {
    return {Layer(W::kSine, 700, 0.06f).Sweep(300).Curve(2).Gain(0.3f),
            Bell(2637, 0.0f, 0.25f, 0.4f), Bell(3520, 0.04f, 0.22f, 0.3f, 2.76f),
            Bell(2093, 0.08f, 0.2f, 0.3f),
            Noise(0.28f).HighPass(7000).Attack(0.01f).Curve(2).Gain(0.15f)};
}

std::vector<Layer> FieldRing() {
    // At 0.8 s with attacks of 0.2 to 0.25 s, this is the slowest-starting of the tower sounds.
    return {Layer(W::kSaw, 55, 0.8f)
                .Detune(12)
                .LowPass(400, 1500)
                .Attack(0.2f)
                .Tremolo(8, 0.5f)
                .Gain(0.8f),
            Noise(0.8f).BandPass(1200).Crackle(40).Attack(0.2f).Gain(0.6f),
            Layer(W::kSine, 110, 0.8f).Vibrato(6, 0.2f).Attack(0.25f).Gain(0.25f)};
}

std::vector<Layer> MissileVolley() {
    std::vector<Layer> layers;
    // Four shots, each 0.05 s after the last and 6% higher. Shot 3 starts at 0.15 s with a lift of
    // 1.18, so its band-pass arguments become 1062 and 3540 and its sine becomes 188.8 Hz; the
    // volley ends at 0.15 + 0.14 = 0.29 s.
    for (int shot = 0; shot < 4; ++shot) {
        const float at = 0.05f * static_cast<float>(shot);
        const float lift = 1.0f + 0.06f * static_cast<float>(shot);
        layers.push_back(Noise(0.14f)
                             .BandPass(900 * lift, 3000 * lift)
                             .Resonance(1.2f)
                             .At(at)
                             .Curve(1.5f)
                             .Gain(0.6f));
        layers.push_back(Layer(W::kSine, 160 * lift, 0.08f).Sweep(70).At(at).Curve(2).Gain(0.5f));
    }
    return layers;
}

std::vector<Layer> LightningCrack() {
    return {Noise(0.15f).HighPass(1500).Crackle(200).Curve(1.5f).Gain(1.0f),
            Noise(0.45f).LowPass(900, 200).Attack(0.01f).Curve(2).Gain(0.8f),
            Layer(W::kSaw, 70, 0.3f).LowPass(400).Tremolo(30, 0.8f).Curve(1.5f).Gain(0.4f)};
}

std::vector<Layer> TwinLaser() {
    return {Layer(W::kSaw, 620, 0.44f)
                .Sweep(880)
                .Detune(25)
                .BandPass(2200)
                .Resonance(2)
                .Attack(0.01f)
                .Curve(0.7f)
                .Vibrato(12, 0.3f)
                .Gain(0.5f),
            Layer(W::kSine, 1240, 0.44f).Sweep(1760).Fm(2, 1.5f).Gain(0.35f),
            Noise(0.04f).HighPass(5000).Curve(2).Gain(0.3f)};
}

// --- money, buttons and building -----------------------------------------------

std::vector<Layer> Coin() {
    // The second square starts at 0.07 s, 0.01 s before the 0.08 s first one ends, and the sine
    // rings along with it.
    return {
        Layer(W::kSquare, Hz(83), 0.08f).Attack(0.001f).Curve(0.5f).LowPass(5000).Gain(0.5f),
        Layer(W::kSquare, Hz(88), 0.3f).At(0.07f).Attack(0.001f).Curve(2).LowPass(6000).Gain(0.5f),
        Layer(W::kSine, Hz(100), 0.25f).At(0.07f).Curve(3).Gain(0.2f)};
}

std::vector<Layer> Sell() {
    return {Noise(0.04f).BandPass(2500).Curve(2).Gain(0.5f), Bell(Hz(88), 0.03f, 0.25f, 0.4f, 2),
            Bell(Hz(91), 0.09f, 0.25f, 0.4f, 2), Bell(Hz(96), 0.15f, 0.35f, 0.45f, 2),
            Layer(W::kTriangle, Hz(84), 0.3f).At(0.15f).Curve(2).Gain(0.25f)};
}

// Button clicks: a pitched knock with a short noise edge.
std::vector<Layer> Click(float hz, float toHz, float length, float edgeHz) {
    return {Layer(W::kSine, hz, length).Sweep(toHz).Attack(0.0005f).Curve(3).Gain(0.8f),
            Noise(0.01f).BandPass(edgeHz).Curve(2).Gain(0.35f)};
}

std::vector<Layer> DoubleClick() {
    std::vector<Layer> layers = Click(1000, 950, 0.03f, 3000);
    // Each layer of the second, higher click is moved to 0.06 s before being appended. The first
    // click lasts 0.03 s, which leaves a 0.03 s gap between the two.
    for (Layer& layer : Click(1250, 1200, 0.03f, 3500)) layers.push_back(layer.At(0.06f));
    return layers;
}

std::vector<Layer> BuildTower() {
    std::vector<Layer> layers;
    // Three knocks 0.09 s apart at 180, 200 and 220 Hz, each swept to half its own pitch and each
    // paired with a short noise edge at the same moment. The rising tone and the shimmer follow at
    // 0.25 and 0.3 s.
    for (int i = 0; i < 3; ++i) {
        const float at = 0.09f * static_cast<float>(i);
        const float hz = 180.0f + 20.0f * static_cast<float>(i);
        layers.push_back(Layer(W::kSine, hz, 0.08f).Sweep(hz * 0.5f).At(at).Curve(3).Gain(0.8f));
        layers.push_back(Noise(0.035f).BandPass(1400).At(at).Curve(3).Gain(0.5f));
    }
    layers.push_back(
        Layer(W::kTriangle, 600, 0.25f).Sweep(1800).At(0.25f).Attack(0.01f).Curve(1.5f).Gain(0.3f));
    layers.push_back(Layer(W::kSine, 1800, 0.2f).Tremolo(24, 0.7f).At(0.3f).Curve(2).Gain(0.2f));
    return layers;
}

std::vector<Layer> UpgradeTower() {
    std::vector<Layer> layers;
    const int notes[] = {69, 73, 76, 81};
    // Notes 69, 73, 76 and 81 start at 0, 0.06, 0.12 and 0.18 s; the bell on note 93 enters at
    // 0.24 s, right after the last of them.
    for (int i = 0; i < 4; ++i) {
        const float at = 0.06f * static_cast<float>(i);
        layers.push_back(
            Layer(W::kSquare, Hz(notes[i]), 0.12f).At(at).Curve(1.5f).LowPass(3000).Gain(0.4f));
    }
    layers.push_back(
        Layer(W::kSaw, 300, 0.35f).Sweep(1200).BandPass(900, 3000).Attack(0.05f).Gain(0.3f));
    layers.push_back(Bell(Hz(93), 0.24f, 0.3f, 0.3f));
    return layers;
}

// --- enemies -------------------------------------------------------------------

std::vector<Layer> EnemyFinish() {
    return {Layer(W::kSquare, 660, 0.14f).LowPass(2000).Curve(0.5f).Gain(0.5f),
            Layer(W::kSquare, 440, 0.24f).LowPass(2000, 800).At(0.15f).Curve(1.2f).Gain(0.5f),
            Layer(W::kSine, 100, 0.2f).Sweep(50).At(0.15f).Curve(2).Gain(0.35f)};
}

std::vector<Layer> EnemyHorn() {
    return {Layer(W::kSaw, 55, 0.7f)
                .Sweep(73.4f)
                .Detune(15)
                .LowPass(200, 1200)
                .Attack(0.1f)
                .Vibrato(5, 0.2f)
                .Gain(0.7f),
            Layer(W::kSaw, 110, 0.7f).Sweep(146.8f).LowPass(200, 1200).Attack(0.1f).Gain(0.3f),
            Noise(0.6f).LowPass(500).Attack(0.2f).Gain(0.2f)};
}

// Both layers share Tremolo(25, 0.7) and the same 0.05 s attack, so the noise and the saw pulse
// together.
std::vector<Layer> EnemyGrowl() {
    return {
        Noise(0.6f).BandPass(300).Resonance(2).Tremolo(25, 0.7f).Attack(0.05f).Gain(0.6f),
        Layer(W::kSaw, 80, 0.6f).Sweep(55).LowPass(600).Tremolo(25, 0.7f).Attack(0.05f).Gain(0.6f)};
}

// --- mission end and the rest ------------------------------------------------------

std::vector<Layer> LevelCompleted() {
    std::vector<Layer> layers;
    struct Step {
        int midi;
        float at, length;
    };
    // Each step starts where the previous one ends (0.42 + 0.3 = 0.72), so the six notes play back
    // to back from 0 to 1.0 s.
    const Step run[] = {{67, 0.0f, 0.14f}, {72, 0.14f, 0.14f}, {76, 0.28f, 0.14f},
                        {79, 0.42f, 0.3f}, {76, 0.72f, 0.14f}, {79, 0.86f, 0.14f}};
    // Each note sounds 0.04 s longer than its step, so it overlaps the start of the next.
    for (const Step& s : run) layers.push_back(Brass(s.midi, s.at, s.length + 0.04f, 0.6f));
    // The held chord, the low sine and the noise wash all enter at 1.0 s, where the run ends.
    for (int midi : {72, 76, 79, 84})
        layers.push_back(Brass(midi, 1.0f, 1.2f, 0.22f).Curve(1.2f).Vibrato(5, 0.08f));
    layers.push_back(Layer(W::kSine, Hz(48), 1.2f).At(1.0f).Curve(1.5f).Gain(0.25f));
    layers.push_back(Noise(1.0f).HighPass(6000).At(1.0f).Attack(0.002f).Curve(2).Gain(0.25f));
    const int sparkle[] = {84, 88, 91, 96};
    // The four bells enter at 1.05, 1.12, 1.19 and 1.26 s, just after the chord.
    for (int i = 0; i < 4; ++i)
        layers.push_back(Bell(Hz(sparkle[i]), 1.05f + 0.07f * static_cast<float>(i), 0.5f, 0.15f));
    return layers;
}

std::vector<Layer> Failed() {
    std::vector<Layer> layers;
    const int notes[] = {67, 66, 65};
    // Three notes 0.4 s apart, each 0.36 s long, leave 0.04 s between them; the held note 64 and
    // the low sine begin at 1.2 s, the slot a fourth step would take.
    for (int i = 0; i < 3; ++i) {
        const float at = 0.4f * static_cast<float>(i);
        layers.push_back(Layer(W::kSaw, Hz(notes[i]), 0.36f)
                             .At(at)
                             .Attack(0.03f)
                             .Curve(0.8f)
                             .Release(0.05f)
                             .LowPass(1800, 500)
                             .Gain(0.5f));
    }
    layers.push_back(Layer(W::kSaw, Hz(64), 1.1f)
                         .At(1.2f)
                         .Attack(0.03f)
                         .Curve(1.2f)
                         .Vibrato(5, 0.4f)
                         .LowPass(1600, 350)
                         .Gain(0.55f));
    layers.push_back(Layer(W::kSine, Hz(40), 1.1f).At(1.2f).Attack(0.05f).Curve(1.5f).Gain(0.25f));
    return layers;
}

std::vector<Layer> Logo() {
    std::vector<Layer> layers;
    const int notes[] = {69, 76, 81, 85, 88};
    // Five bells 0.1 s apart, from 0 to 0.4 s; the three saw notes of the pad enter at 0.4 s
    // together with the last bell.
    for (int i = 0; i < 5; ++i)
        layers.push_back(Bell(Hz(notes[i]), 0.1f * static_cast<float>(i), 0.9f, 0.3f, 2));
    for (int midi : {57, 61, 64})
        layers.push_back(Layer(W::kSaw, Hz(midi), 1.1f)
                             .Detune(9)
                             .LowPass(1400)
                             .At(0.4f)
                             .Attack(0.2f)
                             .Gain(0.2f));
    return layers;
}

std::vector<Layer> SuperAction() {
    return {Layer(W::kSine, 60, 1.0f).Sweep(30).Curve(2).Gain(0.9f),
            Noise(1.0f).LowPass(2000, 100).Attack(0.005f).Curve(2).Gain(0.8f),
            Noise(0.1f).HighPass(3000).Curve(2).Gain(0.5f)};
}

}  // namespace

std::vector<Effect> Effects() {
    using namespace sound_files;
    // Each entry holds a file name, the peak later handed to Normalize, and the layers; kTowerFire
    // is indexed 0 to 11, one recipe each. The three single clicks differ only in their Click
    // arguments. Because RenderEffect seeds its noise from the file name, renaming a file changes
    // that effect's noise.
    return {
        {kTowerFire[0], 0.8f, GunShot()},
        {kTowerFire[1], 0.7f, SlowingShot()},
        {kTowerFire[2], 0.8f, PulseRing()},
        {kTowerFire[3], 0.8f, MissileLaunch()},
        {kTowerFire[4], 0.75f, ElectricBolt()},
        {kTowerFire[5], 0.7f, LaserBeam()},
        {kTowerFire[6], 0.85f, RapidShot()},
        {kTowerFire[7], 0.6f, IceShard()},
        {kTowerFire[8], 0.7f, FieldRing()},
        {kTowerFire[9], 0.75f, MissileVolley()},
        {kTowerFire[10], 0.8f, LightningCrack()},
        {kTowerFire[11], 0.7f, TwinLaser()},
        {kCoin, 0.6f, Coin()},
        {kSell, 0.6f, Sell()},
        {kClicks[0], 0.7f, Click(800, 600, 0.04f, 1500)},
        {kClicks[1], 0.7f, Click(1400, 1100, 0.035f, 4000)},
        {kClicks[2], 0.5f, Click(3000, 2800, 0.02f, 6000)},
        {kClicks[3], 0.7f, DoubleClick()},
        {kLevelCompleted, 0.7f, LevelCompleted()},
        {kFailed, 0.65f, Failed()},
        {kBuild, 0.7f, BuildTower()},
        {kEnemyFinish, 0.6f, EnemyFinish()},
        {kEnemyOut1, 0.7f, EnemyHorn()},
        {kEnemyOut3, 0.7f, EnemyGrowl()},
        {kLogo, 0.6f, Logo()},
        {kSuperAction, 0.85f, SuperAction()},
        {kUpgrade, 0.6f, UpgradeTower()},
    };
}

Samples RenderEffect(const Effect& effect) {
    float end = 0.0f;
    // The buffer must reach the latest end of any layer (start plus duration), not just the end of
    // the last layer in the list.
    for (const Layer& layer : effect.layers) end = std::max(end, layer.Start() + layer.Duration());
    // This leaves one sample beyond ceil(end·kEffectRate); an effect with no layers gets end 0 and
    // a single silent sample.
    Samples mix(static_cast<size_t>(std::ceil(end * kEffectRate)) + 1, 0.0f);
    uint32_t seed = 2166136261u;  // FNV-1a of the file name: each sound its own noise
    // Each byte is XORed in before the multiply, and the arithmetic wraps modulo 2^32.
    for (char c : effect.file) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    // One Rng serves every layer in turn, so adding, removing or reordering layers can change the
    // noise of the layers that come after.
    Rng rng(seed);
    for (const Layer& layer : effect.layers) {
        // Each layer's start in seconds becomes a sample offset by rounding, so a start of 0.06 s
        // lands at lround(0.06·kEffectRate).
        MixInto(mix, layer.Render(kEffectRate, rng),
                static_cast<int64_t>(std::lround(layer.Start() * kEffectRate)), 1.0f, false);
    }
    // Normalize runs once on the whole mix, after every layer is in, with the entry's peak value.
    Normalize(mix, effect.peak);
    return mix;
}

}  // namespace assets::sound
