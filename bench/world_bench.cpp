// The long pass of the loading screen: CCGameWorld::LoadAll with every atlas
// of the default content decoded and uploaded, every image looked up and every
// table, pool, pad and animation set built. Each iteration starts from an
// empty texture manager (the previous world and all its textures and images
// released untimed), so nothing is served from a cache. Runs on SDL's
// offscreen GL context; the upload work runs on the driver's threads, so the
// time counted is real time.
#include <benchmark/benchmark.h>
#include <tinyxml.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "engine/texture_manager.h"
#include "tests/drawing/gl_test_context.h"
#include "world/cc_game_world.h"
#include "world/game_random.h"

namespace {

struct Atlas {
    std::string picture;
    std::vector<std::string> names;
};

// The atlases that the constructor and LoadAll load.
std::vector<Atlas> WorldAtlases() {
    std::vector<std::string> files = {"z4.xml", "568_menubackimage.xml"};
    for (const char* file : CCGameWorld::kImageAtlases) files.emplace_back(file);
    std::vector<Atlas> atlases;
    for (const std::string& file : files) {
        TiXmlDocument document(file.c_str());
        if (!document.LoadFile()) continue;
        TiXmlElement* root = document.FirstChildElement("TextureAtlas");
        if (root == nullptr || root->Attribute("imagePath") == nullptr) continue;
        Atlas atlas{root->Attribute("imagePath"), {}};
        for (TiXmlElement* e = root->FirstChildElement(); e != nullptr;
             e = e->NextSiblingElement()) {
            if (const char* name = e->Attribute("n")) atlas.names.emplace_back(name);
        }
        atlases.push_back(std::move(atlas));
    }
    return atlases;
}

// Back to an empty texture manager: every texture and image of the atlases goes.
void ReleaseAtlases(const std::vector<Atlas>& atlases) {
    CCTextureManager* textures = CCTextureManager::GetInstance();
    for (const Atlas& atlas : atlases) {
        textures->RemoveTexture(atlas.picture.c_str());
        for (const std::string& name : atlas.names) textures->RemoveImage(name.c_str());
    }
}

void BM_WorldLoadAll(benchmark::State& state) {
    const std::string& failure = qvtest::EnsureGLContext();
    if (!failure.empty()) {
        state.SkipWithError(("no GL context: " + failure).c_str());
        return;
    }
    if (!qvbench::EnterGameFolder()) {
        state.SkipWithError("no game folder with the default content");
        return;
    }
    const std::vector<Atlas> atlases = WorldAtlases();
    CCTextureManager* textures = CCTextureManager::GetInstance();
    ReleaseAtlases(atlases);
    for (auto _ : state) {
        ResetGameRandForTests();
        auto world = std::make_unique<CCGameWorld>();
        const bool loaded = world->LoadAll();
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        if (!loaded) {
            state.SkipWithError("LoadAll failed (see the [world] lines)");
            break;
        }
        state.counters["textures"] = textures->GetTextureCount();
        state.counters["images"] = textures->GetImageCount();
        world.reset();
        ReleaseAtlases(atlases);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorldLoadAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
