/*
 * Builds the game's music from synthesized layers: a mono loop of one pass through the chord
 * chart, and a stereo tune that runs twice through the same chart and then one extra bar. Each
 * instrument function turns chart data or a note list into Layer descriptions and hands them to a
 * Mixer, which renders each layer at once and adds it into its buffer at the layer's beat. Noise
 * layers draw from the mixer's single random generator, so the order of Play calls decides the
 * noise each layer gets. After mixing, Room and Echo add space, and the result is scaled to a
 * fixed peak.
 */
#include "assets/sound/music.h"

#include <algorithm>
#include <cmath>

namespace assets::sound {
namespace {

using W = Wave;

// A bar's harmony as MIDI notes: one bass note for Bass, and three tones, lowest first, for Pad,
// Arpeggio, Strings and Harp.
struct Chord {
    int bass;
    int tones[3];
};

constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kC{48, {55, 60, 64}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kE{40, {56, 59, 64}};
constexpr Chord kEm{40, {55, 59, 64}};
constexpr Chord kDm{38, {57, 62, 65}};

// Verse of eight bars, then a bridge that turns on E back to the verse.
constexpr Chord kChart[kLoopBars] = {kAm, kF, kC,  kG,  kAm, kF, kC, kE,
                                     kF,  kG, kEm, kAm, kDm, kG, kC, kE};
// Bars 0–7 are the verse and bars 8–15 the bridge; drums, pad, arpeggio and string gain change
// from this bar on.
constexpr int kBridgeBar = 8;

// Positions and lengths are in beats, so a note lasts beats × kBeatSeconds seconds once played.
struct Note {
    float beat;   // from the start of the chart
    float beats;  // length
    int midi;
};

// The loop's own hook, over the verse.
const Note kHook[] = {
    {0, 1, 69},  {1, 1, 72},  {2, 1.5f, 76},  {3.5f, 0.5f, 74},  {4, 2, 72},  {6, 2, 69},
    {8, 1, 67},  {9, 1, 72},  {10, 1.5f, 76}, {11.5f, 0.5f, 79}, {12, 3, 74}, {15, 1, 71},
    {16, 1, 69}, {17, 1, 72}, {18, 1, 76},    {19, 1, 81},       {20, 1, 79}, {21, 1, 77},
    {22, 1, 76}, {23, 1, 72}, {24, 1, 76},    {25, 1, 74},       {26, 1, 72}, {27, 1, 71},
    {28, 2, 71}, {30, 2, 68},
};

// The tune's melody, over the bridge (beats 32 to 63 of the chart).
const Note kMelody[] = {
    {32, 1.5f, 81},    {33.5f, 0.5f, 79}, {34, 1, 77}, {35, 1, 81}, {36, 1.5f, 83},
    {37.5f, 0.5f, 81}, {38, 1, 79},       {39, 1, 74}, {40, 1, 76}, {41, 1, 79},
    {42, 1.5f, 83},    {43.5f, 0.5f, 81}, {44, 3, 81}, {47, 1, 76}, {48, 1.5f, 77},
    {49.5f, 0.5f, 76}, {50, 1, 74},       {51, 1, 77}, {52, 1, 79}, {53, 1, 83},
    {54, 1.5f, 86},    {55.5f, 0.5f, 84}, {56, 1, 84}, {57, 1, 83}, {58, 1, 79},
    {59, 1, 76},       {60, 2, 80},       {62, 2, 83},
};

// The tune's counter-line, above the hook over the verse.
const Note kCounter[] = {
    {0, 2, 76},  {2, 2, 81},  {4, 2, 81},  {6, 2, 84},  {8, 2, 79},  {10, 2, 84},
    {12, 3, 83}, {15, 1, 79}, {16, 2, 84}, {18, 2, 83}, {20, 4, 84}, {24, 2, 79},
    {26, 1, 76}, {27, 1, 79}, {28, 2, 80}, {30, 2, 83},
};

// A mix being played into: mono or stereo, looping or not.
class Mixer {
public:
    // A stereo mixer keeps a second buffer for the right side; a mono one leaves it empty, and
    // Play uses that emptiness to tell the modes apart.
    Mixer(int rate, size_t samples, bool stereo, bool loop)
        : m_rate(rate), m_left(samples, 0.0f), m_right(stereo ? samples : 0, 0.0f), m_loop(loop) {}

    // Plays `layer` at `beat` of the chart; pan -1 left .. 1 right (stereo only).
    void Play(const Layer& layer, float beat, float pan = 0.0f) {
        // Rendering draws on the shared generator, so a noise layer's content depends on how many
        // draws came before it.
        const Samples part = layer.Render(m_rate, m_rng);
        // layer.Start() adds an offset in seconds; beat 8 at 22050 Hz with no offset lands at
        // sample 8 × 0.5 × 22050 = 88200.
        const int64_t at = std::llround((beat * kBeatSeconds + layer.Start()) * m_rate);
        if (m_right.empty()) {
            MixInto(m_left, part, at, 1.0f, m_loop);
            return;
        }
        // Equal-power pan: the angle runs from 0 to π/2, so pan −1 gives gains 1 and 0, pan 0
        // about 0.707 on each side, and pan 1 gives 0 and 1.
        const float angle = (pan + 1.0f) * 0.785398163f;
        MixInto(m_left, part, at, std::cos(angle), m_loop);
        MixInto(m_right, part, at, std::sin(angle), m_loop);
    }

    Samples& Left() { return m_left; }
    Samples& Right() { return m_right; }

private:
    int m_rate;
    Samples m_left;
    Samples m_right;
    bool m_loop;
    // A fixed seed makes every run produce the same music.
    Rng m_rng{0x0badf00du};
};

float Hz(int midi) {
    return MidiToHz(static_cast<float>(midi));
}
// First beat of a bar on the chart: bar 8 starts at beat 32.
float BarBeat(int bar) {
    return static_cast<float>(bar * kBeatsPerBar);
}

// --- the loop's instruments -------------------------------------------------

Layer Noise(float length) {
    return Layer(W::kNoise, 1.0f, length);
}

void Kick(Mixer& mix, float beat) {
    mix.Play(Layer(W::kSine, 140, 0.32f).Sweep(42).Attack(0.001f).Curve(2.2f).Gain(0.6f), beat);
    mix.Play(Noise(0.012f).LowPass(3000).Curve(2).Gain(0.3f), beat);
}

void Snare(Mixer& mix, float beat, float gain) {
    mix.Play(Noise(0.2f).BandPass(1900).Resonance(0.8f).Curve(2.5f).Gain(0.5f * gain), beat);
    mix.Play(Layer(W::kTriangle, 200, 0.09f).Sweep(170).Curve(2).Gain(0.35f * gain), beat);
}

void Hat(Mixer& mix, float beat, float gain) {
    mix.Play(Noise(0.035f).HighPass(7500).Curve(3).Gain(gain), beat);
}

void OpenHat(Mixer& mix, float beat) {
    mix.Play(Noise(0.25f).HighPass(6500).Curve(1.5f).Gain(0.15f), beat);
}

// Kicks fall on beats one and three, snares on two and four, and hats on every eighth, with
// changes by bar parity and section.
void Drums(Mixer& mix, int bar) {
    const float b = BarBeat(bar);
    const bool bridge = bar >= kBridgeBar;
    const bool fill = bar == kLoopBars - 1;  // leads back into the top of the loop
    Kick(mix, b);
    Kick(mix, b + 2);
    // Odd bars add a kick on the offbeat after beat three; the bridge adds one more on the last
    // offbeat of the bar.
    if (bar % 2 == 1) Kick(mix, b + 2.5f);
    if (bridge) Kick(mix, b + 3.5f);
    Snare(mix, b + 1, 1.0f);
    if (fill) {
        // In the fill, four sixteenths at beats 3, 3.25, 3.5 and 3.75 of the bar take the place of
        // the last snare, rising from gain 0.5 to 0.95.
        for (int i = 0; i < 4; ++i) Snare(mix, b + 3 + 0.25f * i, 0.5f + 0.15f * i);
    } else {
        Snare(mix, b + 3, 1.0f);
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
        const float at = b + 0.5f * eighth;
        // The last eighth of odd bars opens the hat, except in the fill bar, which is odd as well;
        // among closed hats, offbeat eighths are louder than downbeats.
        if (eighth == 7 && bar % 2 == 1 && !fill) {
            OpenHat(mix, at);
        } else {
            Hat(mix, at, eighth % 2 ? 0.2f : 0.12f);
        }
    }
}

void Bass(Mixer& mix, int bar) {
    // Eighths: root, rest, root, octave, rest, root, fifth, octave.
    static constexpr int kPattern[8] = {0, -1, 0, 12, -1, 0, 7, 12};
    const int root = kChart[bar].bass;
    for (int eighth = 0; eighth < 8; ++eighth) {
        // −1 marks a rest; other entries are semitones above the chord's bass.
        if (kPattern[eighth] < 0) continue;
        const float hz = Hz(root + kPattern[eighth]);
        const float beat = BarBeat(bar) + 0.5f * eighth;
        // Each 0.24 s note ends just before the next eighth, which lasts 0.25 s.
        mix.Play(Layer(W::kSaw, hz, 0.24f).LowPass(900, 200).Curve(1.5f).Gain(0.36f), beat);
        mix.Play(Layer(W::kSine, hz, 0.24f).Gain(0.22f), beat);
    }
}

void Pad(Mixer& mix, int bar) {
    // The bridge opens the pad's filter for a brighter sound.
    const float cutoff = bar >= kBridgeBar ? 1500.0f : 950.0f;
    for (int tone : kChart[bar].tones) {
        // Each chord lasts 2.3 s against a 2 s bar, so it overlaps the next chord; in the loop,
        // the last bar's tail wraps onto bar 0.
        mix.Play(Layer(W::kSaw, Hz(tone), 2.3f)
                     .Detune(9)
                     .LowPass(cutoff)
                     .Attack(0.3f)
                     .Curve(0)
                     .Release(0.5f)
                     .Gain(0.1f),
                 BarBeat(bar));
    }
}

void Arpeggio(Mixer& mix, int bar) {
    const Chord& chord = kChart[bar];
    const bool bridge = bar >= kBridgeBar;
    // Verse: a low, soft eighth-note figure under the hook. Bridge: sixteenths an
    // octave up, carrying the tune while the hook rests.
    static constexpr int kOrder[4] = {0, 1, 2, 1};
    // A bar has 4 beats, so 8 steps are eighths and 16 are sixteenths.
    const int steps = bridge ? 16 : 8;
    const float cutoff = bridge ? 2600.0f : 1800.0f;
    const float gain = bridge ? 0.11f : 0.075f;
    for (int step = 0; step < steps; ++step) {
        // kOrder walks up the chord and back down one step; for kF in the bridge this plays 69,
        // 72, 77, 72 over and over.
        const int note = chord.tones[kOrder[step % 4]] + (bridge ? 12 : 0);
        const float beat = BarBeat(bar) + step * (4.0f / steps);
        mix.Play(Layer(W::kSquare, Hz(note), 0.13f).LowPass(cutoff).Curve(2.5f).Gain(gain), beat);
    }
}

void Hook(Mixer& mix) {
    for (const Note& n : kHook) {
        // Each note rings 0.25 s past its written length, overlapping the next note's start.
        const float length = n.beats * kBeatSeconds + 0.25f;
        mix.Play(Layer(W::kSine, Hz(n.midi), length).Fm(2, 1.2f, 0.2f).Curve(1.3f).Gain(0.16f),
                 n.beat);
    }
}

// --- the tune's instruments --------------------------------------------------

void Strings(Mixer& mix, float beat, const Chord& chord, float gain) {
    // The three chord tones, raised an octave, are spread left, centre and right.
    static constexpr float kPans[3] = {-0.5f, 0.0f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        mix.Play(Layer(W::kSaw, Hz(chord.tones[i] + 12), 2.3f)
                     .Detune(6)
                     .LowPass(1800)
                     .Vibrato(5, 0.05f)
                     .Attack(0.6f)
                     .Curve(0)
                     .Release(0.9f)
                     .Gain(gain),
                 beat, kPans[i]);
    }
}

void Flute(Mixer& mix, const Note& n, float beatOffset, float pan) {
    const float hz = Hz(n.midi);
    const float beat = n.beat + beatOffset;
    // The extra 0.1 s lets the release fade out past the written end of the note.
    const float length = n.beats * kBeatSeconds + 0.1f;
    mix.Play(Layer(W::kTriangle, hz, length)
                 .LowPass(3500)
                 .Vibrato(5.2f, 0.12f)
                 .Attack(0.05f)
                 .Curve(0.3f)
                 .Release(0.12f)
                 .Gain(0.3f),
             beat, pan);
    // breath on the attack
    mix.Play(Noise(0.12f).BandPass(2 * hz).Resonance(3).Attack(0.03f).Curve(2).Gain(0.03f), beat,
             pan);
}

void Reed(Mixer& mix, const Note& n, float beatOffset, float pan) {
    const float length = n.beats * kBeatSeconds + 0.1f;
    mix.Play(Layer(W::kSine, Hz(n.midi), length)
                 .Fm(1, 0.6f)
                 .Vibrato(4.8f, 0.1f)
                 .Attack(0.07f)
                 .Curve(0.4f)
                 .Release(0.15f)
                 .Gain(0.16f),
             n.beat + beatOffset, pan);
}

void Harp(Mixer& mix, float barBeat, const Chord& chord) {
    // Up the chord and back, the top note an octave above the root.
    static constexpr int kOrder[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int step = 0; step < 8; ++step) {
        const int k = kOrder[step];
        // Index 3 stands for tones[0] two octaves up; the other indices are an octave up. For kAm
        // this gives 69, 72, 76, 81, 76, 72, 69, 72.
        const int note = k == 3 ? chord.tones[0] + 24 : chord.tones[k] + 12;
        // Steps land on eighths, with even steps panned left and odd steps right.
        mix.Play(Layer(W::kTriangle, Hz(note), 0.8f).Attack(0.002f).Curve(3).Gain(0.12f),
                 barBeat + 0.5f * step, step % 2 ? 0.4f : -0.4f);
    }
}

}  // namespace

Samples MakeMusicLoop() {
    // 16 bars × 4 beats × 0.5 s × 22050 Hz = 705600 samples, exactly 32 s.
    const size_t length = static_cast<size_t>(kLoopBars * kBeatsPerBar * kBeatSeconds * kLoopRate);
    // Looping mix: anything past the end, such as the pad and hook tails, wraps back onto the
    // start, so the seam has no gap.
    Mixer mix(kLoopRate, length, false, true);
    for (int bar = 0; bar < kLoopBars; ++bar) {
        Drums(mix, bar);
        Bass(mix, bar);
        Pad(mix, bar);
        Arpeggio(mix, bar);
    }
    // The hook is one fixed note list over the verse, so it is played once rather than per bar.
    Hook(mix);
    // Periodic reverb, so the tail at the end carries into the first samples of the next turn.
    Samples wet = Room(mix.Left(), kLoopRate, 0.22f, 1.0f, true);
    Normalize(wet, 0.5f);
    return wet;
}

StereoSamples MakeOverTune() {
    // Two turns of the chart and one bar more, resolving on A, then a tail.
    constexpr int kBars = 2 * kLoopBars + 1;
    constexpr float kTailSeconds = 3.0f;
    // 33 bars of 2 s plus a 3 s tail make 69 s, or 3042900 samples at 44100 Hz.
    const size_t length =
        static_cast<size_t>((kBars * kBeatsPerBar * kBeatSeconds + kTailSeconds) * kTuneRate);
    // Not looping: any sound past the end is dropped.
    Mixer mix(kTuneRate, length, true, false);
    // Beat 64, where the chart's second turn begins.
    const float turn = BarBeat(kLoopBars);
    for (int bar = 0; bar < kBars; ++bar) {
        // The strings swell in over the first verse.
        const float gain = bar < kBridgeBar ? 0.05f + 0.04f * bar / kBridgeBar : 0.09f;
        Strings(mix, BarBeat(bar), kChart[bar % kLoopBars], gain);
    }
    // The flute plays the melody over the first bridge (beats 32–64), the reed plays the
    // counter-line over the second verse (64–96), and the flute repeats the melody over the second
    // bridge (96–128).
    for (const Note& n : kMelody) Flute(mix, n, 0, 0.1f);
    for (const Note& n : kCounter) Reed(mix, n, turn, -0.25f);
    for (const Note& n : kMelody) Flute(mix, n, turn, 0.1f);
    // Harp arpeggios run over the second bridge, bars 24 to 31.
    for (int bar = kLoopBars + kBridgeBar; bar < 2 * kLoopBars; ++bar)
        Harp(mix, BarBeat(bar), kChart[bar % kLoopBars]);
    // A held note on the extra bar, at beat 128, closes the tune.
    Flute(mix, Note{BarBeat(2 * kLoopBars), 4, 81}, 0, 0.1f);

    StereoSamples out;
    // The two sides get different echo delays (0.375 s and 0.5 s) and room sizes, so they differ
    // from each other sample by sample.
    out.left = Room(Echo(mix.Left(), kTuneRate, 0.375f, 0.35f, 0.25f, false), kTuneRate, 0.3f, 1.0f,
                    false);
    out.right = Room(Echo(mix.Right(), kTuneRate, 0.5f, 0.35f, 0.25f, false), kTuneRate, 0.3f,
                     1.07f, false);
    // One scale for both sides keeps their balance and brings the louder side to 0.32; a silent
    // mix is left as it is.
    const float peak = std::max(Peak(out.left), Peak(out.right));
    if (peak > 0.0f) {
        for (Samples* side : {&out.left, &out.right})
            for (float& x : *side) x *= 0.32f / peak;
    }
    return out;
}

}  // namespace assets::sound
