#pragma once
// A running hash of what a game does, for proving that two runs of the same
// input script (or two builds of the game) behave the same, frame by frame.
// 64-bit FNV-1a over the bytes of every value added; floats count by their
// bits, so any difference at all changes the hash.
#include <cstdint>

#include "player/scripted_player.h"

class CCGameWorld;

namespace qvplayer {

class TraceHash {
public:
    void Add(std::int64_t value);
    void Add(int value) { Add(static_cast<std::int64_t>(value)); }
    void Add(float value);
    std::uint64_t Value() const { return m_hash; }

private:
    void AddBytes(const void* data, int size);

    std::uint64_t m_hash = 14695981039346656037ull;
};

// Every built tower of the current map, in pad order: its pad number, kind,
// level and target, the target as its index in the enemy list's vector of
// enemies in play (-1 for none).
void HashTowerTargets(const CCGameWorld& world, TraceHash& hash);

// An observer that hashes the tower targets of every playing frame, with the
// frame number, and counts the frames in which some tower had a target.
class TargetTrace : public PlayerObserver {
public:
    bool OnFrame(const FrameInfo& frame) override;
    std::uint64_t Value() const { return m_hash.Value(); }
    long FramesWithTargets() const { return m_framesWithTargets; }

private:
    TraceHash m_hash;
    long m_framesWithTargets = 0;
};

}  // namespace qvplayer
