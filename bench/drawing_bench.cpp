// Drawing throughput: quads queued and flushed through the renderer's batch,
// the still layer's copy written back over the surface (blitted and as a
// quad, in fills), and loading a 2048 x 1024 RGBA atlas (decode, upload,
// images by name).
// Runs on SDL's offscreen GL context (Mesa's software renderer here). GL work
// runs on the driver's own threads, so the GL benchmarks count real time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/frame_units.h"
#include "engine/atlas_reader.h"
#include "engine/renderer.h"
#include "engine/surface_copy.h"
#include "engine/texture_manager.h"
#include "tests/drawing/gl_test_context.h"
#include "tests/drawing/png_writer.h"

namespace {

// A temporary working folder for the bench's own files.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qv_drawing_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            m_folder = pattern;
            m_previous = std::filesystem::current_path();
            std::filesystem::current_path(m_folder);
        }
    }
    ~BenchFolder() {
        if (!m_folder.empty()) {
            std::filesystem::current_path(m_previous);
            std::error_code ignored;
            std::filesystem::remove_all(m_folder, ignored);
        }
    }
    bool Ok() const { return !m_folder.empty(); }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_previous;
};

// Sprite-like content: smooth shapes, some noise, transparent gaps, so the
// file compresses about as well as real art.
qvtest::PngPicture AtlasPicture(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const int cx = x % 64 - 32, cy = y % 64 - 32;
            const bool inside = cx * cx + cy * cy < 28 * 28;
            p[0] = static_cast<unsigned char>(x / 8 + (seed >> 28));
            p[1] = static_cast<unsigned char>(y / 4 + (seed >> 29));
            p[2] = static_cast<unsigned char>((x ^ y) & 0xFF);
            p[3] = inside ? 255 : 0;
        }
    }
    return qvtest::RgbaPicture(width, height, std::move(rgba));
}

bool Ready(benchmark::State& state) {
    const std::string& failure = qvtest::EnsureGLContext();
    if (!failure.empty()) {
        state.SkipWithError(("no OpenGL context: " + failure).c_str());
        return false;
    }
    return true;
}

// range(0): quads per frame; range(1): 1 to turn every quad.
void BM_QueueAndFlushQuads(benchmark::State& state) {
    if (!Ready(state)) {
        return;
    }
    BenchFolder folder;
    CCTextureManager* manager = CCTextureManager::GetInstance();
    static bool loaded = false;
    if (!loaded) {
        qvtest::WritePng("bench_quads.png", qvtest::SolidPicture(64, 64, 200, 100, 50, 255));
        std::ofstream("bench_quads.xml")
            << "<TextureAtlas imagePath=\"bench_quads.png\">"
               "<s n=\"bench_quad\" x=\"8\" y=\"8\" w=\"16\" h=\"16\"/></TextureAtlas>";
        loaded = manager->LoadAtlas("bench_quads.xml");
    }
    CCImage* image = manager->GetImage("bench_quad");
    if (image == nullptr) {
        state.SkipWithError("bench atlas did not load");
        return;
    }
    CCRenderer* renderer = CCRenderer::GetInstance();
    const int quads = static_cast<int>(state.range(0));
    const float angle = state.range(1) != 0 ? 0.7f : 0.0f;
    for (auto _ : state) {
        renderer->Begin2D();
        renderer->SetBlendMode(BLEND_NORMAL);
        renderer->EnableVertexColors(true);
        for (int i = 0; i < quads; ++i) {
            const float x = static_cast<float>(i % 61) * 16 - 488;
            const float y = static_cast<float>(i / 61 % 47) * 16 - 368;
            renderer->DrawImage(image, x, y, angle, 1.0f, 1.0f);
        }
        renderer->Flush();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(BM_QueueAndFlushQuads)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"quads", "turned"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Queuing alone: every draw that finds the batch full flushes it to GL, but
// the GL work is not waited for.
void BM_QueueQuadsOnly(benchmark::State& state) {
    if (!Ready(state)) {
        return;
    }
    BenchFolder folder;
    qvtest::WritePng("bench_queue.png", qvtest::SolidPicture(8, 8, 255, 255, 255, 255));
    CCTextureManager* manager = CCTextureManager::GetInstance();
    manager->AddImage("bench_queue", "bench_queue.png", 0, 0, 1, 1);
    CCImage* image = manager->GetImage("bench_queue");
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (image == nullptr) {
        state.SkipWithError("bench image did not load");
        return;
    }
    renderer->Begin2D();
    // 1 x 1 pixel quads off screen: GL clips them, so this is the batch's cost.
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            renderer->DrawImage(image, 2000.0f, 2000.0f, 0.0f, 1.0f, 1.0f);
        }
    }
    renderer->Flush();
    glFinish();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_QueueQuadsOnly)->Unit(benchmark::kMicrosecond);

constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;

// Writes the big atlas once: a 2048 x 1024 PNG cut into 512 images of 64 x 64.
bool WriteBigAtlas() {
    if (!qvtest::WritePng("bench_atlas.png", AtlasPicture(kAtlasWidth, kAtlasHeight))) {
        return false;
    }
    std::ofstream xml("bench_atlas.xml");
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<TextureAtlas imagePath=\"bench_atlas.png\">\n";
    for (int y = 0; y < kAtlasHeight; y += 64) {
        for (int x = 0; x < kAtlasWidth; x += 64) {
            xml << "  <sprite n=\"bench_" << x << "_" << y << "\" x=\"" << x << "\" y=\"" << y
                << "\" w=\"64\" h=\"64\"/>\n";
        }
    }
    xml << "</TextureAtlas>\n";
    return static_cast<bool>(xml);
}

// range(0): 1 to blit the copy back where the GL can, 0 to draw it as a quad.
void BM_SurfaceCopyDrawBack(benchmark::State& state) {
    if (!Ready(state)) return;
    BenchFolder folder;
    CCRenderer* renderer = CCRenderer::GetInstance();
    CCSurfaceCopy copy;
    copy.SetBlits(state.range(0) == 1);
    renderer->Begin2D();
    if (!copy.Capture()) {
        state.SkipWithError("the surface cannot be copied");
        return;
    }
    qvbench::Units units = qvbench::MeasureUnits();
    std::vector<double> times;
    for (auto _ : state) {
        renderer->Begin2D();
        const qvbench::Clock::time_point start = qvbench::Clock::now();
        copy.Draw();
        renderer->Flush();
        glFinish();
        times.push_back(qvbench::Ms(qvbench::Clock::now() - start));
    }
    state.counters["in_fills"] = units.InFills(qvbench::Percentile(times, 0.5));
}
BENCHMARK(BM_SurfaceCopyDrawBack)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_DecodePNG2048x1024(benchmark::State& state) {
    BenchFolder folder;
    if (!folder.Ok() || !WriteBigAtlas()) {
        state.SkipWithError("cannot write the atlas");
        return;
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size("bench_atlas.png"));
    for (auto _ : state) {
        int w = 0, h = 0;
        auto pixels = CCRenderer::LoadPNG("bench_atlas.png", w, h);
        benchmark::DoNotOptimize(pixels.get());
    }
}
BENCHMARK(BM_DecodePNG2048x1024)->Unit(benchmark::kMillisecond);

// A whole atlas load: read and check the XML, decode and upload the PNG,
// create the 512 images; then the atlas is removed again (not timed).
void BM_LoadAtlas2048x1024(benchmark::State& state) {
    if (!Ready(state)) {
        return;
    }
    BenchFolder folder;
    if (!folder.Ok() || !WriteBigAtlas()) {
        state.SkipWithError("cannot write the atlas");
        return;
    }
    CCTextureManager* manager = CCTextureManager::GetInstance();
    for (auto _ : state) {
        if (!manager->LoadAtlas("bench_atlas.xml")) {
            state.SkipWithError("atlas did not load");
            return;
        }
        glFinish();
        state.PauseTiming();
        manager->RemoveTexture("bench_atlas.png");
        for (int y = 0; y < kAtlasHeight; y += 64) {
            for (int x = 0; x < kAtlasWidth; x += 64) {
                manager->RemoveImage(
                    ("bench_" + std::to_string(x) + "_" + std::to_string(y)).c_str());
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAtlas2048x1024)->UseRealTime()->Unit(benchmark::kMillisecond);

// The process's page faults so far, minor and major.
long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// An atlas of just under the size limit, either well-formed (images cycling
// through 64 names, so that the first definitions are all that stays) or a
// flood of nameless elements ("<a/>", about two million): a broken element
// must cost no more than a good one. range(0): 1 for the flood. Each load is
// of a new name for the same file, as a report said once per atlas would
// otherwise be said only in the first; what it reports goes to stderr.
void BM_LoadAtlasOfEightMiB(benchmark::State& state) {
    if (!Ready(state)) return;
    BenchFolder folder;
    const bool flood = state.range(0) == 1;
    qvtest::WritePng("bench_flood.png", qvtest::SolidPicture(4, 4, 9, 9, 9, 255));
    const std::string head = "<TextureAtlas imagePath=\"bench_flood.png\">";
    const std::string tail = "</TextureAtlas>";
    std::string text = head;
    const std::size_t room = CCAtlasReader::kMaxBytes - tail.size();
    int elements = 0;
    for (;; ++elements) {
        const std::string element = flood ? "<a/>"
                                          : "<a n=\"bench_w" + std::to_string(elements % 64) +
                                                "\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>";
        if (text.size() + element.size() > room) break;
        text += element;
    }
    text += tail;
    std::ofstream("bench_flood.xml", std::ios::binary) << text;
    CCTextureManager* manager = CCTextureManager::GetInstance();
    int load = 0;
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string name = "bench_flood_" + std::to_string(load++) + ".xml";
        std::filesystem::create_hard_link("bench_flood.xml", name);
        const long faultsBefore = PageFaults();
        state.ResumeTiming();
        if (!manager->LoadAtlas(name.c_str())) {
            state.SkipWithError("atlas did not load");
            return;
        }
        state.PauseTiming();
        faults += PageFaults() - faultsBefore;
        state.ResumeTiming();
    }
    // Where the heap shrinks and grows around each load, its fresh pages show here.
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    manager->RemoveTexture("bench_flood.png");
    for (int i = 0; i < 64; ++i) manager->RemoveImage(("bench_w" + std::to_string(i)).c_str());
    state.counters["elements"] = elements;
}
BENCHMARK(BM_LoadAtlasOfEightMiB)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("flood")
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
