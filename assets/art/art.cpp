// Which picture goes into which atlas, and the order the files are written in.
//
// The game loads "z4.xml" and "568_menubackimage.xml" before its loading
// screen, the five atlases "smallmap_1.xml" .. "z2.xml" in one pass after it,
// and "568_bk{N}_image.xml" at every level reset, removing the texture
// "bk{N}_image.png" and the image "bk{N}" when the level ends. So each
// background atlas holds exactly that one image cut from that one file.
#include "assets/art/art.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "assets/art/atlas.h"
#include "assets/art/modules.h"

namespace assets {
namespace {

constexpr int kBackgrounds = 20;

AtlasBuilder::Options Fixed(int width) {
    AtlasBuilder::Options o;
    o.width = width;
    return o;
}

// One full-screen picture filling its PNG exactly.
AtlasBuilder::Options Screen() {
    AtlasBuilder::Options o;
    o.width = kScreenW;
    o.powerOfTwo = false;
    o.gutter = 0;
    o.bleed = false;
    return o;
}

// Three 512 x 384 thumbnails side by side, with gutters.
AtlasBuilder::Options Thumbnails() {
    AtlasBuilder::Options o;
    o.width = 3 * 512 + 4 * 2;
    o.powerOfTwo = false;
    return o;
}

AtlasBuilder::Options Stored(AtlasBuilder::Options o) {
    o.stored = true;
    return o;
}

// Runs the jobs on a few threads; every job writes its own files, so the
// output does not depend on the order they finish in.
bool RunParallel(const std::vector<std::function<bool()>>& jobs) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    const unsigned hw = std::thread::hardware_concurrency();
    const size_t count = std::min<size_t>(jobs.size(), hw == 0 ? 2 : hw);
    std::vector<std::thread> workers;
    for (size_t t = 0; t < count; ++t) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < jobs.size(); i = next++) {
                if (!jobs[i]()) ok = false;
            }
        });
    }
    for (std::thread& w : workers) w.join();
    return ok;
}

}  // namespace

bool GenerateArt(const std::string& folder) {
    const auto start = std::chrono::steady_clock::now();
    NameRegistry names;

    // Atlases are set up (and their names claimed) on this thread, in a fixed
    // order; only the painting and writing run in parallel.
    std::vector<Surface> backgrounds(kBackgrounds);
    std::vector<std::unique_ptr<AtlasBuilder>> backgroundAtlases;
    std::vector<std::function<bool()>> paintJobs;
    for (int n = 0; n < kBackgrounds; ++n) {
        const std::string id = "bk" + std::to_string(n);
        auto atlas = std::make_unique<AtlasBuilder>("568_" + id + "_image.xml", id + "_image.png",
                                                    names, Screen());
        Surface* picture = &backgrounds[n];
        atlas->Add(id, kScreenW, kScreenH, [picture](cairo_t* cr, int, int) {
            if (!*picture) return;
            cairo_set_source_surface(cr, picture->get(), 0, 0);
            cairo_paint(cr);
        });
        AtlasBuilder* a = atlas.get();
        paintJobs.push_back([n, picture, a, &folder] {
            *picture = PaintBackground(n);
            return *picture && a->Write(folder);
        });
        backgroundAtlases.push_back(std::move(atlas));
    }

    // The loading screen and its long pass decode these atlases before the
    // main menu shows, so they are stored uncompressed; a level's background
    // is decoded at its own reset and stays compressed.
    AtlasBuilder loading("z4.xml", "z4.png", names, Stored(Fixed(1024)));
    AddLoadingPlate(loading);
    AtlasBuilder menuBack("568_menubackimage.xml", "menubackimage_m7_image.png", names,
                          Stored(Screen()));
    AddMenuBackdrop(menuBack, backgrounds);
    AtlasBuilder small1("smallmap_1.xml", "smallmap_1.png", names, Stored(Thumbnails()));
    AddThumbnails(small1, backgrounds, 0, 9);
    AtlasBuilder small2("smallmap_2.xml", "smallmap_2.png", names, Stored(Thumbnails()));
    AddThumbnails(small2, backgrounds, 10, 19);
    AtlasBuilder menu("568_menu_1_1_image.xml", "menu_1_1_image.png", names, Stored(Screen()));
    AddMainMenu(menu, backgrounds);
    AtlasBuilder ui("z.xml", "z.png", names, Stored(Fixed(1024)));
    AddInterface(ui);
    AddEffects(ui);
    AddGlyphs(ui);
    AtlasBuilder sprites("z2.xml", "z2.png", names, Stored(Fixed(2048)));
    AddTowers(sprites);
    AddCreatures(sprites);
    AddProjectiles(sprites);

    // The backgrounds come first: the thumbnails are cut from them.
    bool ok = RunParallel(paintJobs);
    std::vector<std::function<bool()>> atlasJobs;
    for (AtlasBuilder* a : {&loading, &menuBack, &small1, &small2, &menu, &ui, &sprites}) {
        atlasJobs.push_back([a, &folder] { return a->Write(folder); });
    }
    ok = RunParallel(atlasJobs) && ok;

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assets: art %s in %.2f s\n", ok ? "written" : "FAILED", seconds);
    return ok;
}

}  // namespace assets
