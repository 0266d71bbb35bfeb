// The world's first LoadAll in a fresh process, as the game's loading screen
// runs it: nothing decoded yet, no page of the heap touched, no file in the
// page cache beyond what earlier runs left. Each iteration starts this same
// binary again as a child that makes the GL context, constructs the world
// (the loading screen's two atlases, untimed) and times the one LoadAll; the
// child reports its time, the page faults of the LoadAll and its peak
// resident memory through a pipe.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_game.h"
#include "bench/fresh_process.h"

namespace {

constexpr const char* kChildVariable = "QV_BENCH_FIRST_LOAD_FD";

// The child's own peak resident memory in KiB, or -1. getrusage's ru_maxrss
// will not do: Linux carries it across exec, and the child is spawned
// sharing the parent's memory until its exec, so it would report the
// parent's peak (over a gigabyte after the atlas flood benchmarks). VmHWM
// counts the memory of this image alone.
long OwnPeakResidentKb() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    }
    std::fclose(status);
    return kb;
}

// The child's whole life: runs before main when the variable is set.
[[maybe_unused]] const bool kChild = [] {
    const char* fd = std::getenv(kChildVariable);
    if (fd == nullptr) return false;
    FILE* out = fdopen(std::atoi(fd), "w");
    double ms = -1.0;
    long faults = 0, peakKb = 0;
    if (qvtest::EnsureGLContext().empty() && qvbench::EnterGameFolder()) {
        CCTextureManager::GetInstance();
        auto world = std::make_unique<CCGameWorld>();
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = world->IsConstructed() && world->LoadAll();
        const auto end = std::chrono::steady_clock::now();
        getrusage(RUSAGE_SELF, &after);
        if (loaded) ms = std::chrono::duration<double, std::milli>(end - start).count();
        faults = (after.ru_minflt + after.ru_majflt) - (before.ru_minflt + before.ru_majflt);
        peakKb = OwnPeakResidentKb();
    }
    if (out) {
        std::fprintf(out, "%f %ld %ld\n", ms, faults, peakKb);
        std::fclose(out);
    }
    std::fflush(nullptr);
    _exit(ms >= 0 ? 0 : 1);
}();

void BM_FirstLoadAllFreshProcess(benchmark::State& state) {
    double totalFaults = 0, peakKb = 0;
    for (auto _ : state) {
        const qvbench::FreshRun run = qvbench::RunFreshProcess(kChildVariable, {}, false);
        if (!run.started) {
            state.SkipWithError("could not start the child");
            return;
        }
        double ms = -1;
        long faults = 0, kb = 0;
        if (std::sscanf(run.output.c_str(), "%lf %ld %ld", &ms, &faults, &kb) != 3 || ms < 0) {
            state.SkipWithError("the child could not load the world");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        totalFaults += static_cast<double>(faults);
        peakKb = std::max(peakKb, static_cast<double>(kb));
    }
    state.counters["page_faults"] = totalFaults / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = peakKb / 1024.0;
}
BENCHMARK(BM_FirstLoadAllFreshProcess)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
