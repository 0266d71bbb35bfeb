// The soak: the scripted player plays mission 0 again and again at double
// speed, by its winning plan and without towers in turn, for a given time,
// and samples the resident memory of the process. Built with AddressSanitizer
// and UBSan by tools/sanitize.sh, which also checks that nothing else reached
// stderr.
//
//     soak <game folder> <seconds>
//
// Prints "soak: rss <seconds> <missions done> <kB>" at the start (after
// loading), every thirtieth of the run, after every mission and at the end,
// then one summary line; exits 1 when a mission did not end (won or lost) or
// the memory grew after the first mission by more than the allowance.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "player/plans.h"
#include "player/scripted_player.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the sanitizer's own bookkeeping may still add once every kind of
// allocation has run: its quarantine of freed blocks is held to this size by
// tools/sanitize.sh.
constexpr long kAllowanceKb = 48 * 1024;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Stops play when the time is up and samples the memory every `interval`
// in between, whatever the mission is doing.
class Sampler : public qvplayer::PlayerObserver {
public:
    Sampler(Clock::time_point start, Clock::time_point end, std::chrono::seconds interval)
        : m_start(start), m_end(end), m_interval(interval), m_next(start + interval) {}

    bool OnFrame(const qvplayer::FrameInfo&) override {
        const auto now = Clock::now();
        if (now >= m_next) {
            m_next = now + m_interval;
            Print(ResidentKb());
        }
        return now < m_end;
    }

    long long Seconds() const {
        return std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - m_start).count();
    }
    void Print(long kb) const {
        std::printf("soak: rss %lld %d %ld\n", Seconds(), missions, kb);
        std::fflush(stdout);
    }

    int missions = 0;  // completed so far

private:
    Clock::time_point m_start;
    Clock::time_point m_end;
    std::chrono::seconds m_interval;
    Clock::time_point m_next;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <game folder> <seconds>\n", argv[0]);
        return 2;
    }
    // No sound card, whatever the environment asks for.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("QUORVANE_UNATTENDED", "1", 0);
    const auto start = Clock::now();
    const long total = std::atol(argv[2]);
    const auto end = start + std::chrono::seconds(total);
    // About thirty samples over the run, at least ten seconds apart.
    Sampler sampler(start, end, std::chrono::seconds(total / 30 > 10 ? total / 30 : 10));

    qvplayer::ScratchGameFolder folder(argv[1]);
    qvplayer::ScriptedPlayer player;
    if (!player.Ready()) {
        std::fprintf(stderr, "soak: the game did not start: %s\n", player.Failure().c_str());
        return 1;
    }
    // The frames nobody looks at reach no GL; one in 300 is drawn in full,
    // so that the drawing's own work (the renderer's batch, the still layer's
    // copies between frames drawn without pixels) runs under the sanitizers
    // too.
    player.DrawInFullEvery(300);
    const long first = ResidentKb();
    sampler.Print(first);

    long afterFirst = 0;
    long highest = 0;  // after the first mission
    bool ok = true;
    while (Clock::now() < end) {
        // Won and lost in turn, so that both dialogs and both level ends run.
        const bool win = sampler.missions % 2 == 0;
        const qvplayer::Plan plan =
            win ? qvplayer::MissionZeroWinningPlan() : qvplayer::MissionZeroWithoutTowers();
        const qvplayer::GameResult result = player.Play(plan, &sampler);
        if (result.outcome == qvplayer::Outcome::kStopped) break;  // time is up
        ++sampler.missions;
        // The plans were found from a fresh start; later games draw other
        // random numbers (coins, spawns), so a winning plan may lose. Each
        // mission must end, won or lost, with its dialog.
        if (result.outcome != qvplayer::Outcome::kWon &&
            result.outcome != qvplayer::Outcome::kLost) {
            std::fprintf(stderr, "soak: mission %d did not end (%s)\n", sampler.missions,
                         qvplayer::OutcomeName(result.outcome));
            ok = false;
            break;
        }
        std::printf("soak: mission %d %s\n", sampler.missions,
                    qvplayer::OutcomeName(result.outcome));
        player.ConfirmDialog();
        const long now = ResidentKb();
        if (sampler.missions == 1) afterFirst = highest = now;
        if (now > highest) highest = now;
        sampler.Print(now);
    }
    const long last = ResidentKb();
    if (afterFirst > 0 && last > highest) highest = last;
    sampler.Print(last);
    std::printf("soak: %d missions in %lld s; resident kB at the start %ld", sampler.missions,
                sampler.Seconds(), first);
    if (afterFirst > 0) {
        std::printf(", after the first mission %ld, highest after it %ld", afterFirst, highest);
    }
    std::printf(", at the end %ld\n", last);
    if (afterFirst > 0 && highest - afterFirst > kAllowanceKb) {
        std::fprintf(stderr, "soak: resident memory grew by %ld kB after the first mission\n",
                     highest - afterFirst);
        ok = false;
    }
    return ok ? 0 : 1;
}
