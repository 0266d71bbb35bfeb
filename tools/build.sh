#!/usr/bin/env bash
# Configures and builds into build/ (the game folder, with the game, the
# launcher and the content, is build/game/), installing what is missing:
# everything with no argument, only what a player needs with --player.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QV_BUILD_DIR:-$root/build}"
player=0
[[ "${1:-}" == "--player" ]] && player=1

if ((player)); then
  "$root/tools/ensure-deps.sh" --player
else
  "$root/tools/ensure-deps.sh"
fi

# A player's build leaves the tests and benchmarks out, so that their
# packages need not be there; a full build turns them on once.
with=ON
((player)) && with=OFF
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQV_BUILD_TESTS=$with -DQV_BUILD_BENCH=$with >/dev/null
elif ((!player)) && grep -q '^QV_BUILD_\(TESTS\|BENCH\):BOOL=OFF$' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -DQV_BUILD_TESTS=ON -DQV_BUILD_BENCH=ON >/dev/null
fi

if ((player)); then
  cmake --build "$build" --target Quorvane start -- -j"$(nproc)"
else
  cmake --build "$build" -- -j"$(nproc)"
fi
