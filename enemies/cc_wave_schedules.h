#pragma once
// The content of every mission's waves: for each wave number, four spawn groups
// that the wave manager plays in order. Delays and intervals name entries of the
// manager's time table (entry 0 is 0.8 s, entry k is k seconds at normal speed),
// so that a wave set up at double speed takes them halved.

// One spawn group: the delay before it, then `count` (plus the difficulty when
// `plusDifficulty` is set) enemies one interval apart, their kinds chosen by
// `mode` (CCSpawnMode; `kind` is the fixed kind of modes 0 and 21).
struct CCWaveGroup {
    int delay;     // time-table entry
    int interval;  // time-table entry
    int count;
    bool plusDifficulty;
    int kind;
    int mode;
};

struct CCWaveEntry {
    static constexpr int kGroups = 4;
    CCWaveGroup groups[kGroups];
};

// A mission's schedule is one or two runs of wave entries, numbered on from
// wave 1. The walker groups of a run may be enlarged by `extraCount`, which is
// how the later missions reuse the early missions' waves at a higher count.
struct CCWaveRun {
    const CCWaveEntry* entries;
    int count;
    int extraCount;
};

class CCWaveSchedule {
public:
    static constexpr int kRuns = 2;

    // The entry of wave `wave` (from 1), with the run's extra count added;
    // false when the schedule has none for that wave.
    bool Entry(int wave, CCWaveEntry& entry) const;
    // The number of waves that have an entry, from wave 1 on.
    int WaveCount() const;

    int mission;
    CCWaveRun runs[kRuns];
};

// The schedule of a map (0 to 19 and 50 to 59), or null for any other number.
const CCWaveSchedule* FindWaveSchedule(int mission);
