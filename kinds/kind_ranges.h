#pragma once
// The numbers that name the game's maps, tower kinds and levels, enemy kinds
// and enemy images: the tables, the lists, the path table, the images and
// the save file all count by them, and this is their one home. It includes
// nothing, so that every room of the house may include it.

// The numbers first to last, both included.
struct CCKindRange {
    int first;
    int last;

    constexpr bool Contains(int n) const { return n >= first && n <= last; }
    constexpr int Count() const { return last - first + 1; }
};

// The 30 maps: 0 to 19, whose paths run between two gates (fixed pad layouts
// on 0 to 9, pad grids on 10 to 19), and 50 to 59, whose paths run along the
// axes. Map numbers index arrays of kMapSlotCount places.
inline constexpr CCKindRange kGateMapNumbers = {0, 19};
inline constexpr CCKindRange kFreeMapNumbers = {50, 59};
inline constexpr int kMapSlotCount = 100;
static_assert(kGateMapNumbers.first >= 0 && kGateMapNumbers.last < kFreeMapNumbers.first &&
                  kFreeMapNumbers.last < kMapSlotCount,
              "every map number has its place");

constexpr bool IsMapNumber(int map) {
    return kGateMapNumbers.Contains(map) || kFreeMapNumbers.Contains(map);
}

// Tower kinds 0 to 11, which are also the projectile kinds: two families of
// six, 0 to 5 on a map's first pad list and 6 to 11 on its second. A tower
// stands at level 0 to 4.
inline constexpr int kTowerKindCount = 12;
inline constexpr int kTowersPerFamily = 6;
inline constexpr int kTowerLevelCount = 5;
inline constexpr int kTowerTopLevel = kTowerLevelCount - 1;

// Enemy kinds. The kind number alone decides what an enemy is: walkers 0 to
// 19; bosses 100 to 119, boss 100 + i that of walker i; from 200 on a static
// obstacle, of which the game makes only the stones 250 to 257 (which the pad
// layouts write as the letters a to h).
inline constexpr CCKindRange kWalkerKinds = {0, 19};
constexpr int BossOf(int walkerKind) {
    return walkerKind + 100;
}
inline constexpr CCKindRange kBossKinds = {BossOf(kWalkerKinds.first), BossOf(kWalkerKinds.last)};
inline constexpr int kStaticKindFirst = 200;
inline constexpr CCKindRange kStoneKinds = {250, 257};
static_assert(kWalkerKinds.last < kBossKinds.first && kBossKinds.last < kStaticKindFirst &&
                  kStaticKindFirst <= kStoneKinds.first,
              "the kinds of enemy do not overlap");

// Enemy image numbers, which index the world's enemy images: a walker's is
// its kind (a boss shows its walker's), a stone's its kind less
// kStaticKindFirst, 50 to 57. Image numbers index arrays of
// kEnemyImageSlotCount places.
inline constexpr CCKindRange kWalkerImageNumbers = kWalkerKinds;
constexpr int StoneImageNumber(int stoneKind) {
    return stoneKind - kStaticKindFirst;
}
inline constexpr CCKindRange kStoneImageNumbers = {StoneImageNumber(kStoneKinds.first),
                                                   StoneImageNumber(kStoneKinds.last)};
inline constexpr int kEnemyImageSlotCount = kStoneImageNumbers.last + 1;
static_assert(kWalkerImageNumbers.last < kStoneImageNumbers.first,
              "walkers and stones have images of their own");
