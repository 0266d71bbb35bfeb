// A whole mission as a player without a GPU sees it: mission 0 played by the
// scripted player's winning plan with every frame drawn in full, each frame
// timed as the frame loop runs it (the window's messages, input, update, draw,
// swap, and a glFinish so that the rasteriser's work is in the frame it
// belongs to). Reported in the frame benchmarks' unit, one full-screen opaque
// quad timed in the same run ("fills", bench/frame_units.h), taken every
// hundred frames, each frame measured against the units timed near it so
// that a change of load during the run moves frames and units alike: the
// median, 95th
// and 99th percentile and the longest of the playing frames, the longest of
// the mission's first second beside its ratio to the median, and the share of
// frames over 16.7 ms, and how often the still layer was copied whole or
// mended and drawn from its copy. The label gives the outcome, which must be the one the
// plan wins, or the figures are of another game. QV_BENCH_FRAME_LOG names a
// file that receives every playing frame's work in fills, a line each.
//
// The first second's longest frame is one maximum over some sixty frames,
// and a time slice that another process takes from any of them moves it: on
// a shared machine, often. So the first second is also played in four fresh
// processes of this program after the whole mission (fresh, since only a
// process's first second pays for what is done once), and each of its
// frames taken as its median and as its minimum over the five runs: the
// longest of those against the mission's median stays where a frame lost
// time in two runs of the five (the median) or in four (the minimum).
//
// Run from the game folder (or it finds build/game beside its own folder):
//     LP_NUM_THREADS=2 taskset -c 0,1 ../bench/qv_mission_bench
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cc_game_app.h"
#include "bench/frame_units.h"
#include "bench/fresh_process.h"
#include "player/plans.h"
#include "player/scripted_player.h"

namespace {

using namespace qvbench;
namespace fs = std::filesystem;

// Set in a process of this program started to play the first second alone:
// the pipe that takes that second's frames.
constexpr const char* kFirstSecondVariable = "QV_BENCH_FIRST_SECOND_FD";
// Runs of the first second: the whole mission's and those of fresh processes.
constexpr int kFirstSecondRuns = 5;
// The mission's first second: the frames whose 16 ms reach it.
constexpr long kFirstSecondFrames = 1000 / 16 + 1;

std::string GameFolder() {
    if (fs::exists("z.xml")) return fs::current_path().string();
    return QV_GAME_DIR;
}

// Times every playing frame from the end of the frame before it, and takes
// one quad of each unit every hundred frames, between two frames.
class FrameClock : public qvplayer::PlayerObserver {
public:
    static constexpr long kUnitEvery = 100;

    // Stops the game after `frames` playing frames (0: never).
    FrameClock(Units& units, long frames)
        : m_units(units),
          m_before(static_cast<long>(units.FillSamples().size())),
          m_frames(frames) {}

    bool OnFrame(const qvplayer::FrameInfo& frame) override {
        glFinish();
        const Clock::time_point now = Clock::now();
        if (frame.playingFrame > 0) m_work.push_back(Ms(now - m_last));
        if (frame.playingFrame > 0 && frame.playingFrame % kUnitEvery == 0) {
            m_units.Measure(1, false);
        }
        m_last = Clock::now();
        return m_frames == 0 || frame.playingFrame < m_frames;
    }
    const std::vector<double>& Work() const { return m_work; }
    // Each frame's work in the units timed nearest it: the median of the
    // eight taken about it (before the mission, the ones taken then).
    std::vector<double> WorkInFills() const {
        const std::vector<double>& fills = m_units.FillSamples();
        const long count = static_cast<long>(fills.size());
        std::vector<double> result(m_work.size());
        for (std::size_t i = 0; i < m_work.size(); ++i) {
            // The clock's k-th sample follows playing frame (k + 1) * kUnitEvery.
            const long at = m_before + static_cast<long>(i) / kUnitEvery;
            const long first = std::clamp(at - 4, 0L, count), last = std::clamp(at + 4, 0L, count);
            const double unit =
                Percentile(std::vector<double>(fills.begin() + first, fills.begin() + last), 0.5);
            result[i] = unit > 0 ? m_work[i] / unit : 0.0;
        }
        return result;
    }

private:
    Units& m_units;
    std::vector<double> m_work;
    long m_before;  // units timed before the mission
    long m_frames;
    Clock::time_point m_last = Clock::now();
};

std::vector<double> FirstSecond(const std::vector<double>& work) {
    return {work.begin(), work.begin() + std::min<std::size_t>(work.size(), kFirstSecondFrames)};
}

// The first second's frames of a fresh process of this program, in fills;
// empty when it could not play them.
std::vector<double> FirstSecondOfAFreshRun() {
    const FreshRun run =
        RunFreshProcess(kFirstSecondVariable, {"--benchmark_filter=^BM_WholeMission0/"}, true);
    std::vector<double> frames;
    if (!run.exitedCleanly) return frames;
    std::istringstream in(run.output);
    for (double fills = 0; in >> fills;) frames.push_back(fills);
    return frames;
}

// The longest frame of the first second, each frame taken as the median
// (`p` 0.5) or the minimum (`p` 0) of its times over the runs.
double LongestOverRuns(const std::vector<std::vector<double>>& runs, double p) {
    std::size_t frames = runs.front().size();
    for (const std::vector<double>& run : runs) frames = std::min(frames, run.size());
    double longest = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        std::vector<double> times;
        for (const std::vector<double>& run : runs) times.push_back(run[i]);
        longest = std::max(longest, Percentile(times, p));
    }
    return longest;
}

void BM_WholeMission0(benchmark::State& state) {
    // In a process started for its first second alone, the frames go to the
    // pipe, and the process goes with the one that started it.
    const char* firstSecondOnly = std::getenv(kFirstSecondVariable);
    if (firstSecondOnly) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() == 1) std::_Exit(1);
    }
    for (auto _ : state) {
        qvplayer::ScratchGameFolder folder(GameFolder());
        qvplayer::ScriptedPlayer player;
        if (!player.Ready()) {
            state.SkipWithError(player.Failure().c_str());
            return;
        }
        player.DrawInFullEvery(1);
        Units units = MeasureUnits();
        FrameClock clock(units, firstSecondOnly ? kFirstSecondFrames : 0);
        const qvplayer::GameResult result = player.Play(qvplayer::MissionZeroWinningPlan(), &clock);
        const std::vector<double> work = clock.WorkInFills();
        if (work.empty()) {
            state.SkipWithError("no playing frame was drawn");
            return;
        }
        if (firstSecondOnly) {
            if (FILE* out = fdopen(std::atoi(firstSecondOnly), "w")) {
                for (double fills : FirstSecond(work)) std::fprintf(out, "%.9g\n", fills);
                std::fclose(out);
            }
            continue;
        }
        if (const char* log = std::getenv("QV_BENCH_FRAME_LOG")) {
            std::ofstream out(log);
            for (double fills : work) out << fills << '\n';
        }
        const std::vector<double> first = FirstSecond(work);
        const double median = Percentile(work, 0.5);
        const double firstMax = Percentile(first, 1.0);
        long over = 0;
        for (double ms : clock.Work()) over += ms > 1000.0 / 60.0 ? 1 : 0;
        state.counters["frames"] = static_cast<double>(work.size());
        state.counters["fill_ms"] = units.FillMs();
        state.counters["frame_med_fills"] = median;
        state.counters["frame_p95_fills"] = Percentile(work, 0.95);
        state.counters["frame_p99_fills"] = Percentile(work, 0.99);
        state.counters["frame_max_fills"] = Percentile(work, 1.0);
        state.counters["first_second_max_fills"] = firstMax;
        state.counters["first_second_max_per_median"] = median > 0 ? firstMax / median : 0.0;
        std::vector<std::vector<double>> runs = {first};
        while (static_cast<int>(runs.size()) < kFirstSecondRuns) {
            runs.push_back(FirstSecondOfAFreshRun());
            if (runs.back().empty()) {
                state.SkipWithError("a fresh process could not play the first second");
                return;
            }
        }
        state.counters["first_second_runs"] = static_cast<double>(runs.size());
        state.counters["first_second_run_med_max_per_median"] =
            median > 0 ? LongestOverRuns(runs, 0.5) / median : 0.0;
        state.counters["first_second_run_min_max_per_median"] =
            median > 0 ? LongestOverRuns(runs, 0.0) / median : 0.0;
        state.counters["share_over_16.7ms"] =
            static_cast<double>(over) / static_cast<double>(work.size());
        const CCStillLayer& layer = player.App().m_stillLayer;
        state.counters["layer_copies"] = layer.Copies();
        state.counters["layer_mends"] = layer.Mends();
        state.counters["layer_reuses"] = layer.Reuses();
        state.SetLabel(std::string(qvplayer::OutcomeName(result.outcome)) + ", lives " +
                       std::to_string(result.last.lives));
    }
}
BENCHMARK(BM_WholeMission0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
