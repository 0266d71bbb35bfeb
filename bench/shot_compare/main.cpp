// Compares two folders of frame-benchmark screenshots (QV_BENCH_SHOTS: raw
// RGBA, 1024 x 768), shot by shot: how many pixels differ, by how many levels
// at most in a channel, and whether the difference stays within a tolerance
// (at most `levels` in every channel on at most `share` of the pixels).
//
// Usage: qv_shot_compare <before folder> <after folder> [levels] [share]
//        (defaults 0 and 0: byte for byte)
// Prints one line per shot of the first folder; exits 1 when a shot is
// missing, of another size or outside the tolerance.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <before folder> <after folder> [levels] [share]\n",
                     argv[0]);
        return 2;
    }
    const fs::path before = argv[1], after = argv[2];
    const int levels = argc > 3 ? std::atoi(argv[3]) : 0;
    const double share = argc > 4 ? std::atof(argv[4]) : 0.0;
    std::vector<fs::path> shots;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(before, error)) {
        if (entry.path().extension() == ".rgba") shots.push_back(entry.path().filename());
    }
    if (error || shots.empty()) {
        std::fprintf(stderr, "%s: no .rgba shots in %s\n", argv[0], argv[1]);
        return 2;
    }
    std::sort(shots.begin(), shots.end());
    bool allWithin = true;
    std::printf("%-14s %9s %9s %6s %8s %8s %8s  %s\n", "shot", "pixels", "differ", "share%", "by 1",
                "by 2", "by more", "verdict");
    for (const fs::path& name : shots) {
        const std::vector<unsigned char> a = ReadAll(before / name), b = ReadAll(after / name);
        if (a.empty() || a.size() != b.size() || a.size() % 4 != 0) {
            std::printf("%-14s missing or of another size\n", name.stem().c_str());
            allWithin = false;
            continue;
        }
        const std::size_t pixels = a.size() / 4;
        std::size_t differ = 0, byLevel[3] = {0, 0, 0};
        int most = 0;
        for (std::size_t p = 0; p < pixels; ++p) {
            int d = 0;
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(a[p * 4 + c] - b[p * 4 + c]));
            if (d == 0) continue;
            ++differ;
            ++byLevel[std::min(d, 3) - 1];
            most = std::max(most, d);
        }
        const double part = static_cast<double>(differ) / static_cast<double>(pixels);
        const bool within = most <= levels && part <= share;
        allWithin = allWithin && within;
        std::printf("%-14s %9zu %9zu %6.3f %8zu %8zu %8zu  %s (most %d)\n", name.stem().c_str(),
                    pixels, differ, part * 100.0, byLevel[0], byLevel[1], byLevel[2],
                    differ == 0 ? "same"
                    : within    ? "within"
                                : "OUTSIDE",
                    most);
    }
    return allWithin ? 0 : 1;
}
