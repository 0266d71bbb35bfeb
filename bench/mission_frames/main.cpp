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
// Run from the game folder (or it finds build/game beside its own folder):
//     LP_NUM_THREADS=2 taskset -c 0,1 ../bench/qv_mission_bench
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cc_game_app.h"
#include "bench/frame_units.h"
#include "player/plans.h"
#include "player/scripted_player.h"

namespace {

using namespace qvbench;
namespace fs = std::filesystem;

std::string GameFolder() {
    if (fs::exists("z.xml")) return fs::current_path().string();
    return QV_GAME_DIR;
}

// Times every playing frame from the end of the frame before it, and takes
// one quad of each unit every hundred frames, between two frames.
class FrameClock : public qvplayer::PlayerObserver {
public:
    static constexpr long kUnitEvery = 100;

    explicit FrameClock(Units& units)
        : m_units(units), m_before(static_cast<long>(units.FillSamples().size())) {}

    bool OnFrame(const qvplayer::FrameInfo& frame) override {
        glFinish();
        const Clock::time_point now = Clock::now();
        if (frame.playingFrame > 0) m_work.push_back(Ms(now - m_last));
        if (frame.playingFrame > 0 && frame.playingFrame % kUnitEvery == 0) {
            m_units.Measure(1, false);
        }
        m_last = Clock::now();
        return true;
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
    Clock::time_point m_last = Clock::now();
};

void BM_WholeMission0(benchmark::State& state) {
    for (auto _ : state) {
        qvplayer::ScratchGameFolder folder(GameFolder());
        qvplayer::ScriptedPlayer player;
        if (!player.Ready()) {
            state.SkipWithError(player.Failure().c_str());
            return;
        }
        player.DrawInFullEvery(1);
        Units units = MeasureUnits();
        FrameClock clock(units);
        const qvplayer::GameResult result = player.Play(qvplayer::MissionZeroWinningPlan(), &clock);
        const std::vector<double> work = clock.WorkInFills();
        if (work.empty()) {
            state.SkipWithError("no playing frame was drawn");
            return;
        }
        if (const char* log = std::getenv("QV_BENCH_FRAME_LOG")) {
            std::ofstream out(log);
            for (double fills : work) out << fills << '\n';
        }
        // The mission's first second: the frames whose 16 ms reach it.
        const std::size_t firstSecond = std::min<std::size_t>(work.size(), 1000 / 16 + 1);
        const std::vector<double> first(work.begin(), work.begin() + firstSecond);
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
