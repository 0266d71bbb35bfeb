// Whole frames of the playing screen on a real GL context (Mesa's software
// renderer here, so every shaded pixel costs CPU time): the heaviest scene the
// rules allow and mission 0 at its start, each stepped and drawn frame after
// frame as the frame loop runs them, with glFinish standing in for the buffer
// swap. Each benchmark is one run of many frames and reports per frame the
// median and 95th percentile of the update, the draw and the whole frame; the
// on-screen area of the quads in screens; the draw calls and flushes; the
// frame in units of one full-screen opaque textured quad timed in the same run
// ("fills"), which carries across machines; and the scene's floor: what its
// frames must shade at the least, counted by occlusion queries (the pixels
// that opaque quads write and those of blended quads that pass the alpha
// test), in screens and in fills (a blended screen at the cost of a blended
// full-screen quad of the same run), with the frame's ratio to it.
//
// Under callgrind (--instr-atstart=no) only the timed parts are counted, the
// rasteriser's threads included, and dumped as "fill" (the 60 full-screen
// quads; "blended fill" the blended ones), "<benchmark> frames" and the menu
// screens: instruction counts that load on the machine does not change.
// QV_BENCH_FRAMES sets the number of frames (of each menu screen, at most 30).
//
// With QV_BENCH_SHOTS set to a folder, both scenes also write their frames 0,
// 100 and 200 (every QV_BENCH_SHOT_EVERY-th) there and the menus one frame of
// each screen, as raw RGBA
// ("heavy_<n>.rgba", bottom row first) and PNG, so that two builds can be
// compared pixel for pixel (qv_shot_compare).
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "bench/frame_units.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "tests/drawing/png_writer.h"

namespace {

using namespace qvbench;

void WriteShot(const std::string& folder, const std::string& name) {
    const int w = qvtest::kScreenWidth, h = qvtest::kScreenHeight;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::ofstream(folder + "/" + name + ".rgba", std::ios::binary)
        .write(reinterpret_cast<const char*>(rgba.data()),
               static_cast<std::streamsize>(rgba.size()));
    std::vector<unsigned char> topFirst(rgba.size());
    for (int y = 0; y < h; ++y) {
        std::copy_n(&rgba[static_cast<std::size_t>(h - 1 - y) * w * 4], w * 4,
                    &topFirst[static_cast<std::size_t>(y) * w * 4]);
    }
    qvtest::WritePng(folder + "/" + name + ".png", qvtest::RgbaPicture(w, h, std::move(topFirst)));
}

struct FrameTimes {
    std::vector<double> update, draw, submit, frame, frameCpu;
    double area = 0.0, drawCalls = 0.0, flushes = 0.0;
};

// Runs `frames` frames: prepare (untimed), update, draw, glFinish; after every
// fifth frame one quad of each unit, untimed for the frames.
template <class Prepare, class Shot>
FrameTimes RunFrames(const char* name, CCGameApp& app, int frames, Units& units, Prepare prepare,
                     Shot shot) {
    CCRenderer* renderer = CCRenderer::GetInstance();
    FrameTimes t;
    // Two frames first, untimed and uncounted: the rasteriser compiles its
    // shaders and the playing screen copies its still layer once, and the
    // figures are of the frames that follow.
    for (int i = 0; i < 2; ++i) {
        prepare();
        app.Update(16);
        app.Draw();
        glFinish();
    }
    renderer->SetAreaCounting(true);
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < frames; ++i) {
        prepare();
        glFinish();
        renderer->ResetStats();
        const double cpuStart = ProcessCpuMs();
        const Clock::time_point start = Clock::now();
        app.Update(16);
        const Clock::time_point updated = Clock::now();
        app.Draw();
        const Clock::time_point submitted = Clock::now();
        glFinish();
        const Clock::time_point drawn = Clock::now();
        t.submit.push_back(Ms(submitted - updated));
        t.frameCpu.push_back(ProcessCpuMs() - cpuStart);
        t.update.push_back(Ms(updated - start));
        t.draw.push_back(Ms(drawn - updated));
        t.frame.push_back(Ms(drawn - start));
        const CCRenderer::Stats& stats = renderer->GetStats();
        t.area += stats.area;
        t.drawCalls += static_cast<double>(stats.drawCalls);
        t.flushes += static_cast<double>(stats.flushes);
        shot(i);
        if (i % 5 == 4) units.Measure(1, false);
    }
    CALLGRIND_DUMP_STATS_AT((std::string(name) + " frames").c_str());
    CALLGRIND_STOP_INSTRUMENTATION;
    renderer->SetAreaCounting(false);
    t.area /= frames;
    t.drawCalls /= frames;
    t.flushes /= frames;
    return t;
}

// The floor of the frames that RunFrames times, from the same scene run again
// from its start: every tenth frame is drawn with its pixels counted.
template <class Prepare>
Floor CountFloor(CCGameApp& app, int frames, Prepare prepare) {
    CCRenderer* renderer = CCRenderer::GetInstance();
    Floor floor;
    for (int i = -2; i < frames; ++i) {  // the same two untimed frames first
        prepare();
        const bool counted = i >= 0 && i % 10 == 0;
        if (counted) {
            renderer->ResetStats();
            if (!renderer->SetPixelCounting(true)) return floor;
        }
        app.Update(16);
        app.Draw();
        glFinish();
        if (counted) {
            renderer->SetPixelCounting(false);
            floor.Add(renderer->GetStats());
        }
    }
    floor.Average();
    return floor;
}

void ReportUnits(benchmark::State& state, const Units& units) {
    state.counters["fill_ms"] = units.FillMs();
    state.counters["fill_cpu_ms"] = units.FillCpuMs();
    state.counters["blended_fill_in_fills"] = units.Blended();
}

void ReportFloor(benchmark::State& state, const Floor& floor, const Units& units,
                 double frameInFills) {
    state.counters["floor_opaque_screens"] = floor.opaqueScreens;
    state.counters["floor_blended_screens"] = floor.blendedScreens;
    const double fills = floor.Fills(units);
    state.counters["floor_fills"] = fills;
    state.counters["frame_per_floor"] = fills > 0 ? frameInFills / fills : 0.0;
}

void Report(benchmark::State& state, const FrameTimes& t, const Units& units, const Floor& floor) {
    const double screen = static_cast<double>(qvtest::kScreenWidth) * qvtest::kScreenHeight;
    state.counters["update_med_ms"] = Percentile(t.update, 0.5);
    state.counters["update_p95_ms"] = Percentile(t.update, 0.95);
    state.counters["draw_med_ms"] = Percentile(t.draw, 0.5);
    state.counters["draw_p95_ms"] = Percentile(t.draw, 0.95);
    state.counters["submit_med_ms"] = Percentile(t.submit, 0.5);
    state.counters["frame_med_ms"] = Percentile(t.frame, 0.5);
    state.counters["frame_p95_ms"] = Percentile(t.frame, 0.95);
    state.counters["frame_cpu_med_ms"] = Percentile(t.frameCpu, 0.5);
    state.counters["area_screens"] = t.area / screen;
    state.counters["draw_calls"] = t.drawCalls;
    state.counters["flushes"] = t.flushes;
    ReportUnits(state, units);
    const double inFills = units.InFills(Percentile(t.frame, 0.5));
    state.counters["frame_in_fills"] = inFills;
    state.counters["frame_cpu_in_fills"] = units.InCpuFills(Percentile(t.frameCpu, 0.5));
    ReportFloor(state, floor, units, inFills);
}

// Frames between two screenshots of a scene (QV_BENCH_SHOT_EVERY, default 100).
int ShotEvery() {
    const char* text = std::getenv("QV_BENCH_SHOT_EVERY");
    const int every = text ? std::atoi(text) : 0;
    return every > 0 ? every : 100;
}

int Frames() {
    const char* text = std::getenv("QV_BENCH_FRAMES");
    const int frames = text ? std::atoi(text) : 0;
    return frames > 0 ? frames : 300;
}

void BM_HeaviestFrame(benchmark::State& state) {
    std::string why;
    CCGameApp* app = qvbench::SharedApp(&why);
    if (!app) {
        state.SkipWithError(why.c_str());
        return;
    }
    const char* shots = std::getenv("QV_BENCH_SHOTS");
    for (auto _ : state) {
        qvbench::HeaviestScene scene(*app);
        Units units = MeasureUnits();
        const FrameTimes t = RunFrames(
            "heaviest", *app, Frames(), units, [&] { scene.Refill(); },
            [&](int i) {
                if (shots && i % ShotEvery() == 0) WriteShot(shots, "heavy_" + std::to_string(i));
            });
        state.counters["pads"] = scene.BuiltPads();
        state.counters["enemies"] = scene.Enemies();
        qvbench::HeaviestScene again(*app);
        const Floor floor = CountFloor(*app, Frames(), [&] { again.Refill(); });
        Report(state, t, units, floor);
    }
}
BENCHMARK(BM_HeaviestFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Mission0StartFrame(benchmark::State& state) {
    std::string why;
    CCGameApp* app = qvbench::SharedApp(&why);
    if (!app) {
        state.SkipWithError(why.c_str());
        return;
    }
    const char* shots = std::getenv("QV_BENCH_SHOTS");
    for (auto _ : state) {
        qvbench::StartMission0(*app);
        Units units = MeasureUnits();
        const FrameTimes t = RunFrames(
            "mission0", *app, Frames(), units, [] {},
            [&](int i) {
                if (shots && i % ShotEvery() == 0) WriteShot(shots, "start_" + std::to_string(i));
            });
        qvbench::StartMission0(*app);
        const Floor floor = CountFloor(*app, Frames(), [] {});
        Report(state, t, units, floor);
    }
}
BENCHMARK(BM_Mission0StartFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The other screens, drawn frame after frame as the player sees them (the
// main menu, mission selection, the help pages, get ready, loading).
void BM_MenuScreenFrames(benchmark::State& state) {
    std::string why;
    CCGameApp* app = qvbench::SharedApp(&why);
    if (!app) {
        state.SkipWithError(why.c_str());
        return;
    }
    const char* shots = std::getenv("QV_BENCH_SHOTS");
    struct Screen {
        const char* name;
        int state, helpPage;
    };
    const Screen screens[] = {{"menu", SCREEN_MAIN_MENU, 0},  {"select", SCREEN_MISSION_SELECT, 0},
                              {"help0", SCREEN_HELP, 0},      {"help3", SCREEN_HELP, 3},
                              {"ready", SCREEN_GET_READY, 0}, {"loading", SCREEN_LOADING, 0}};
    CCRenderer* renderer = CCRenderer::GetInstance();
    // Under callgrind, QV_BENCH_FRAMES sets the frames of each screen too.
    const int frames = std::min(30, Frames());
    for (auto _ : state) {
        Units units = MeasureUnits();
        std::vector<double> draw, drawCpu;
        double flushes = 0;
        Floor floor;
        for (const Screen& screen : screens) {
            qvbench::StartMission0(*app);
            app->m_screenState = screen.state;
            app->m_helpPage = screen.helpPage;
            CALLGRIND_START_INSTRUMENTATION;
            for (int i = 0; i < frames; ++i) {
                glFinish();
                renderer->ResetStats();
                const double cpuStart = ProcessCpuMs();
                const Clock::time_point start = Clock::now();
                app->Draw();
                glFinish();
                draw.push_back(Ms(Clock::now() - start));
                drawCpu.push_back(ProcessCpuMs() - cpuStart);
                flushes += static_cast<double>(renderer->GetStats().flushes);
                if (shots && i == 0) WriteShot(shots, screen.name);
            }
            CALLGRIND_STOP_INSTRUMENTATION;
            units.Measure(10, false);
            // The screen stands still: one counted frame is its floor.
            renderer->ResetStats();
            if (renderer->SetPixelCounting(true)) {
                app->Draw();
                renderer->SetPixelCounting(false);
                floor.Add(renderer->GetStats());
            }
        }
        floor.Average();
        // Counted per frame of each of the six screens: one frame of all six.
        CALLGRIND_DUMP_STATS_AT("menus (six screens) frames");
        state.counters["draw_med_ms"] = Percentile(draw, 0.5);
        state.counters["draw_p95_ms"] = Percentile(draw, 0.95);
        state.counters["draw_cpu_med_ms"] = Percentile(drawCpu, 0.5);
        state.counters["flushes"] = flushes / static_cast<double>(draw.size());
        ReportUnits(state, units);
        const double inFills = units.InFills(Percentile(draw, 0.5));
        state.counters["draw_in_fills"] = inFills;
        ReportFloor(state, floor, units, inFills);
    }
}
BENCHMARK(BM_MenuScreenFrames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The simulation step alone in the heaviest scene: the playing screen's
// update, the pool topped up and the frame drawn between steps untimed. The
// draw belongs there because it is what puts the enemies' hit circles where
// their bodies are drawn: without it every circle would stay on the spawn
// point and the towers would see an empty path. No pixel is filled.
//
// Under callgrind with --collect-atstart=no only the steps are counted:
//     valgrind --tool=callgrind --collect-atstart=no qv_bench
//         --benchmark_filter=Simulation   (total / 2000 = instructions a step)
void BM_SimulationStepHeaviest(benchmark::State& state) {
    std::string why;
    CCGameApp* app = qvbench::SharedApp(&why);
    if (!app) {
        state.SkipWithError(why.c_str());
        return;
    }
    qvbench::HeaviestScene scene(*app);
    qvbench::SceneHash hash;
    for (auto _ : state) {
        state.PauseTiming();
        hash.Add(*app->m_world);
        scene.Refill();
        app->m_world->m_lives = 1000;
        glEnable(GL_RASTERIZER_DISCARD);
        app->Draw();
        glDisable(GL_RASTERIZER_DISCARD);
        state.ResumeTiming();
        CALLGRIND_TOGGLE_COLLECT;
        app->Update(qvbench::HeaviestScene::kStepMs);
        CALLGRIND_TOGGLE_COLLECT;
    }
    state.counters["enemies"] = scene.Enemies();
    // Equal in two builds: the same targets, hits and walks, step by step.
    state.SetLabel("trace " + hash.Hex());
}
BENCHMARK(BM_SimulationStepHeaviest)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
