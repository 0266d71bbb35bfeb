#pragma once
// The units the frame benchmarks measure in and the floor of a scene: what
// they share with the whole-mission benchmark.
#include <GL/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(name)
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/texture_manager.h"
#include "tests/drawing/gl_test_context.h"
#include "tests/drawing/png_writer.h"

namespace qvbench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of the whole process, the rasteriser's threads included: unlike
// real time it hardly grows when other work shares the cores.
inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t i =
        static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

// The units of shading cost: one full-screen textured quad of a 64 x 64
// picture stretched (linear filtering, modulated by white vertex colours),
// opaque (blending and the alpha test off: "one fill") or blended (normal
// blending, alpha test on, every texel at alpha 200), each timed alone and
// waited for. They are drawn with GL state set here, never with whatever the
// renderer would choose for such a quad, so that the units stay the same
// whatever the renderer learns. The units are the medians of samples taken
// before the frames and between them, so that a change of load on the
// machine during a run moves the frames and the units alike.
inline CCImage* UnitImage(const char* name, int alpha) {
    CCTextureManager* textures = CCTextureManager::GetInstance();
    if (CCImage* image = textures->GetImage(name)) return image;
    const std::string file = std::string(name) + ".png";
    qvtest::WritePng(file, qvtest::SolidPicture(64, 64, 90, 140, 60, alpha));
    textures->AddImage(name, file.c_str(), 0, 0, 64, 64);
    return textures->GetImage(name);
}

inline void TimeUnitQuad(bool blended, std::vector<double>& times, std::vector<double>& cpu) {
    static CCImage* const opaque = UnitImage("bench_fill", 255);
    static CCImage* const translucent = UnitImage("bench_fill_blended", 200);
    CCImage* image = blended ? translucent : opaque;
    CCRenderer* renderer = CCRenderer::GetInstance();
    const float w = renderer->GetWidth() / 2.0f, h = renderer->GetHeight() / 2.0f;
    const float positions[12] = {-w, h, w, h, -w, -h, w, -h, -w, -h, w, h};
    const float uvs[12] = {0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 0};
    float colours[24];
    std::fill(std::begin(colours), std::end(colours), 1.0f);
    renderer->Begin2D();
    renderer->SetBlendMode(BLEND_NORMAL);
    renderer->EnableVertexColors(true);
    renderer->SetLinearFilter(true);
    renderer->BindTexture(image->m_texture);  // linear, as the renderer records it
    renderer->Flush();                        // the clear
    glFinish();
    const double cpuStart = ProcessCpuMs();
    const Clock::time_point start = Clock::now();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (!blended) {
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
    }
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, uvs);
    glColorPointer(4, GL_FLOAT, 0, colours);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glFlush();
    glFinish();
    times.push_back(Ms(Clock::now() - start));
    cpu.push_back(ProcessCpuMs() - cpuStart);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
}

class Units {
public:
    // `count` quads of each unit. Under callgrind the first measure of a
    // benchmark (`dump`) is counted and dumped as "fill" and "blended fill";
    // later ones, between counted frames, are left out of the count.
    void Measure(int count, bool dump) {
        for (bool blended : {false, true}) {
            if (dump) {
                CALLGRIND_START_INSTRUMENTATION;
            } else {
                CALLGRIND_TOGGLE_COLLECT;
            }
            for (int i = 0; i < count; ++i) {
                TimeUnitQuad(blended, blended ? m_blended : m_fill,
                             blended ? m_blendedCpu : m_fillCpu);
            }
            if (dump) {
                CALLGRIND_DUMP_STATS_AT(blended ? "blended fill" : "fill");
                CALLGRIND_STOP_INSTRUMENTATION;
            } else {
                CALLGRIND_TOGGLE_COLLECT;
            }
        }
    }
    double FillMs() const { return Percentile(m_fill, 0.5); }
    // Every opaque unit timed so far, in order.
    const std::vector<double>& FillSamples() const { return m_fill; }
    double FillCpuMs() const { return Percentile(m_fillCpu, 0.5); }
    double BlendedMs() const { return Percentile(m_blended, 0.5); }
    // The blended unit in fills.
    double Blended() const { return FillMs() > 0 ? BlendedMs() / FillMs() : 0.0; }
    double InFills(double ms) const { return FillMs() > 0 ? ms / FillMs() : 0.0; }
    double InCpuFills(double cpuMs) const { return FillCpuMs() > 0 ? cpuMs / FillCpuMs() : 0.0; }

private:
    std::vector<double> m_fill, m_fillCpu, m_blended, m_blendedCpu;
};

inline Units MeasureUnits() {
    // One quad of each first, uncounted: the driver builds its code for them.
    std::vector<double> ignored, ignoredCpu;
    TimeUnitQuad(false, ignored, ignoredCpu);
    TimeUnitQuad(true, ignored, ignoredCpu);
    Units units;
    units.Measure(60, true);
    return units;
}

// What a scene must shade, in screens (opaque and blended apart), averaged
// over counted frames, and in fills: an opaque screen at one fill, a blended
// one at the blended unit.
struct Floor {
    double opaqueScreens = 0.0, blendedScreens = 0.0;
    int frames = 0;
    double Fills(const Units& units) const {
        return opaqueScreens + blendedScreens * units.Blended();
    }
    void Add(const CCRenderer::Stats& stats) {
        const double screen = static_cast<double>(qvtest::kScreenWidth) * qvtest::kScreenHeight;
        opaqueScreens += static_cast<double>(stats.opaquePixels) / screen;
        blendedScreens += static_cast<double>(stats.blendedPixels) / screen;
        ++frames;
    }
    void Average() {
        if (frames == 0) return;
        opaqueScreens /= frames;
        blendedScreens /= frames;
    }
};

}  // namespace qvbench
