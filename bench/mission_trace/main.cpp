// Plays mission 0 by the scripted player's winning plan and prints one hash of
// every playing frame's targeting: each built tower's target (trace_hash.h)
// and every enemy in play with its kind, place, hit points and targeted flag.
// Two builds that print the same hash chose the same targets in the same
// order, hit the same enemies by the same amounts, all mission long.
//
// Usage: qv_mission_trace [game folder]   (default: the build's game folder)
#include <cstdint>
#include <cstdio>
#include <string>

#include "enemies/cc_enemy_0_list.h"
#include "player/plans.h"
#include "player/scripted_player.h"
#include "player/trace_hash.h"
#include "world/cc_game_world.h"

namespace {

class MissionTrace : public qvplayer::PlayerObserver {
public:
    bool OnFrame(const qvplayer::FrameInfo& frame) override {
        m_targets.OnFrame(frame);
        if (frame.playingFrame == 0) return true;
        ++m_frames;
        const CCEnemy_0_List* enemies = frame.world.m_enemyList;
        if (!enemies) return true;
        m_enemies.Add(static_cast<std::int64_t>(frame.playingFrame));
        for (const CCEnemy_0* enemy : enemies->m_active) {
            m_enemies.Add(enemy->m_kind);
            m_enemies.Add(enemy->m_x);
            m_enemies.Add(enemy->m_y);
            m_enemies.Add(enemy->m_hp);
            m_enemies.Add(enemy->m_targeted);
        }
        return true;
    }
    std::uint64_t Targets() const { return m_targets.Value(); }
    std::uint64_t Enemies() const { return m_enemies.Value(); }
    long Frames() const { return m_frames; }
    long FramesWithTargets() const { return m_targets.FramesWithTargets(); }

private:
    qvplayer::TargetTrace m_targets;
    qvplayer::TraceHash m_enemies;
    long m_frames = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string game = argc > 1 ? argv[1] : QV_GAME_DIR;
    qvplayer::ScratchGameFolder folder(game);
    qvplayer::ScriptedPlayer player;
    if (!player.Ready()) {
        std::fprintf(stderr, "qv_mission_trace: %s\n", player.Failure().c_str());
        return 1;
    }
    MissionTrace trace;
    const qvplayer::GameResult result = player.Play(qvplayer::MissionZeroWinningPlan(), &trace);
    std::printf("outcome %s, %ld playing frames (%ld with a target), kills %d, lives %d\n",
                qvplayer::OutcomeName(result.outcome), trace.Frames(), trace.FramesWithTargets(),
                result.last.kills, result.last.lives);
    std::printf("targets %016llx enemies %016llx\n",
                static_cast<unsigned long long>(trace.Targets()),
                static_cast<unsigned long long>(trace.Enemies()));
    return 0;
}
