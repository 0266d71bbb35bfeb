// Where a frame's shading goes, by what is drawn: one frame of the heaviest
// scene and one of mission 0 at its start are recorded quad by quad, each
// quad is put in a group by the world table its image comes from (the
// background, gates, pads, towers, enemies, ...), and each group is then drawn
// again on its own, in its recorded order and state, and timed. Reported per
// group: quads, on-screen area in screens (of what was shown: the trimmed part
// of a trimmed image), its floor (the pixels its draws write or pass the
// alpha test, counted by an occlusion query) and the cost of drawing it alone,
// in milliseconds and in full-screen opaque quads timed in the same run. The
// table goes to standard output; it tells which part of a frame is worth
// making cheaper.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "bench/frame_units.h"
#include "engine/bitmap_font.h"
#include "engine/draw_recorder.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "world/cc_picture.h"

namespace {

using Clock = std::chrono::steady_clock;

enum Group {
    kBackground,
    kGates,
    kPads,
    kTowerBases,
    kTurrets,
    kLevelMarks,
    kRings,
    kEnemies,
    kEnemyStatus,
    kProjectiles,
    kEffects,
    kHud,
    kOther,
    kGroups
};
const char* const kGroupNames[kGroups] = {"background",
                                          "gates, arrows",
                                          "empty pads, selection",
                                          "tower bases",
                                          "turrets",
                                          "level marks",
                                          "rings, range discs",
                                          "enemies",
                                          "health bars, slow icons",
                                          "projectiles",
                                          "coins, money, explosions",
                                          "HUD, text",
                                          "other"};

// Every image the world's tables hold, with its group.
std::map<const CCImage*, Group> GroupsOfImages(const CCGameWorld& world) {
    std::map<const CCImage*, Group> groups;
    auto add = [&](Group group, CCImage* const* images, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (images[i] != nullptr) groups.emplace(images[i], group);
        }
    };
    auto addAll = [&](Group group, const auto& table) {
        add(group, reinterpret_cast<CCImage* const*>(&table), sizeof table / sizeof(CCImage*));
    };
    if (world.m_backgroundPicture) groups.emplace(world.m_backgroundPicture->m_image, kBackground);
    addAll(kGates, world.m_gateImages);
    addAll(kGates, world.m_arrowImages);
    addAll(kPads, world.m_padImages);
    addAll(kTowerBases, world.m_towerBaseImages);
    addAll(kTurrets, world.m_towerTurretImages);
    addAll(kLevelMarks, world.m_towerLevelImages);
    addAll(kEnemies, world.m_enemyImages);
    addAll(kEnemyStatus, world.m_healthBarImages);
    addAll(kEnemyStatus, world.m_slowIconImages);
    addAll(kProjectiles, world.m_bulletImages);
    addAll(kProjectiles, world.m_sparkImages);
    addAll(kEffects, world.m_explosionImages);
    addAll(kEffects, world.m_coinImages);
    addAll(kEffects, world.m_moneyGainImages);
    addAll(kRings, world.m_effectImages);  // the rings and discs draw effect images
    addAll(kHud, world.m_barImages);
    addAll(kHud, world.m_hudImages);
    addAll(kHud, world.m_padMenuImages);
    for (const CCBitmapFont* font : world.m_fonts) {
        if (font == nullptr) continue;
        for (int code = 0; code < CCBitmapFont::kGlyphCodes; ++code) {
            if (CCImage* glyph = font->GetGlyph(static_cast<unsigned char>(code))) {
                groups.emplace(glyph, kHud);
            }
        }
    }
    return groups;
}

// Images drawn through sprite frames are not in the tables by pointer; their
// textures tell the group when every tabled image of that texture agrees.
Group GroupOf(const CCDrawnQuad& quad, const std::map<const CCImage*, Group>& groups,
              const std::map<const CCTexture*, Group>& textureGroups) {
    const auto found = groups.find(quad.image);
    if (found != groups.end()) return found->second;
    const auto byTexture = textureGroups.find(quad.texture);
    return byTexture != textureGroups.end() ? byTexture->second : kOther;
}

std::map<const CCTexture*, Group> GroupsOfTextures(const std::map<const CCImage*, Group>& groups) {
    std::map<const CCTexture*, Group> textures;
    std::map<const CCTexture*, bool> mixed;
    for (const auto& [image, group] : groups) {
        const auto [it, made] = textures.emplace(image->m_texture, group);
        if (!made && it->second != group) mixed[image->m_texture] = true;
    }
    for (const auto& [texture, isMixed] : mixed) {
        if (isMixed) textures.erase(texture);
    }
    return textures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Draws what the quads showed again (the trimmed part of a trimmed image), in
// their recorded state.
void Replay(const std::vector<const CCDrawnQuad*>& quads) {
    CCRenderer* renderer = CCRenderer::GetInstance();
    for (const CCDrawnQuad* quad : quads) {
        if (!quad->shown) continue;
        auto* image = const_cast<CCImage*>(quad->image);
        const CCColor kept = image->m_color;
        const float uv[4] = {image->m_uMin, image->m_vMin, image->m_uMax, image->m_vMax};
        image->m_color = quad->color;
        image->m_uMin = quad->shownUMin;
        image->m_vMin = quad->shownVMin;
        image->m_uMax = quad->shownUMax;
        image->m_vMax = quad->shownVMax;
        renderer->SetBlendMode(quad->blendMode);
        renderer->SetLinearFilter(quad->linearFilter);
        renderer->SetLighting(quad->lighting ? 1 : 0);
        renderer->EnableVertexColors(quad->vertexColors);
        renderer->DrawImageQuad(image, quad->shownCorners);
        image->m_color = kept;
        image->m_uMin = uv[0];
        image->m_vMin = uv[1];
        image->m_uMax = uv[2];
        image->m_vMax = uv[3];
    }
    renderer->Flush();
    renderer->SetBlendMode(BLEND_NORMAL);
    renderer->SetLinearFilter(true);
    renderer->SetLighting(0);
}

// Replays the quads and times it, `runs` times.
double ReplayMs(const std::vector<const CCDrawnQuad*>& quads, int runs) {
    CCRenderer* renderer = CCRenderer::GetInstance();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        renderer->Begin2D();
        glFinish();
        const Clock::time_point start = Clock::now();
        Replay(quads);
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Median(times);
}

// The pixels the quads' draws write (opaque) or pass the alpha test
// (blended), in screens: the least they must shade.
double FloorScreens(const std::vector<const CCDrawnQuad*>& quads) {
    CCRenderer* renderer = CCRenderer::GetInstance();
    renderer->Begin2D();
    renderer->ResetStats();
    if (!renderer->SetPixelCounting(true)) return 0.0;
    Replay(quads);
    renderer->SetPixelCounting(false);
    const CCRenderer::Stats& stats = renderer->GetStats();
    const double screen = static_cast<double>(qvtest::kScreenWidth) * qvtest::kScreenHeight;
    return static_cast<double>(stats.opaquePixels + stats.blendedPixels) / screen;
}

// One frame of the app as it stands, broken down by group.
void Breakdown(const char* title, CCGameApp& app) {
    CCRenderer* renderer = CCRenderer::GetInstance();
    CCDrawRecorder recorder;
    renderer->SetRecorder(&recorder);
    app.Update(16);
    app.Draw();
    glFinish();
    renderer->SetRecorder(nullptr);

    const auto groups = GroupsOfImages(*app.m_world);
    const auto textureGroups = GroupsOfTextures(groups);
    std::vector<const CCDrawnQuad*> byGroup[kGroups];
    double area[kGroups] = {};
    const double screen = static_cast<double>(qvtest::kScreenWidth) * qvtest::kScreenHeight;
    for (const CCDrawnQuad& quad : recorder.Quads()) {
        const Group group = GroupOf(quad, groups, textureGroups);
        byGroup[group].push_back(&quad);
        // Two triangles, unclipped: the sprites of these scenes lie on screen.
        if (!quad.shown) continue;
        const float* c = quad.shownCorners;
        auto twice = [](const float* a, const float* b, const float* d) {
            return std::abs((b[0] - a[0]) * (d[1] - a[1]) - (d[0] - a[0]) * (b[1] - a[1]));
        };
        area[group] += (twice(&c[0], &c[2], &c[4]) + twice(&c[6], &c[4], &c[2])) / 2.0 / screen;
    }

    constexpr int kRuns = 15;
    const double empty = ReplayMs({}, kRuns);
    std::vector<const CCDrawnQuad*> all;
    for (const CCDrawnQuad& quad : recorder.Quads()) all.push_back(&quad);
    const double whole = ReplayMs(all, kRuns) - empty;
    // The unit: one full-screen opaque quad, as the frame benchmarks have it.
    qvbench::Units units;
    units.Measure(kRuns, false);
    const double fill = units.FillMs();
    std::printf("\n%s: %zu quads, %.2f ms alone (empty frame %.2f ms), one fill %.2f ms\n", title,
                recorder.Quads().size(), whole, empty, fill);
    std::printf("  %-26s %6s %8s %8s %9s %7s\n", "group", "quads", "screens", "floor", "ms alone",
                "fills");
    for (int g = 0; g < kGroups; ++g) {
        if (byGroup[g].empty()) continue;
        const double ms = ReplayMs(byGroup[g], kRuns) - empty;
        std::printf("  %-26s %6zu %8.3f %8.3f %9.2f %7.2f\n", kGroupNames[g], byGroup[g].size(),
                    area[g], FloorScreens(byGroup[g]), ms, fill > 0 ? ms / fill : 0.0);
    }
    std::fflush(stdout);
}

void BM_FrameBreakdown(benchmark::State& state) {
    std::string why;
    CCGameApp* app = qvbench::SharedApp(&why);
    if (!app) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        {
            qvbench::HeaviestScene scene(*app);
            for (int i = 0; i < 30; ++i) {
                scene.Refill();
                app->Update(16);
            }
            scene.Refill();
            Breakdown("heaviest frame", *app);
        }
        qvbench::StartMission0(*app);
        Breakdown("mission 0 at start", *app);
    }
}
BENCHMARK(BM_FrameBreakdown)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
