#!/usr/bin/env bash
# Start of the game to its first main-menu frame on the screen, and its
# resident memory, under a private Xvfb with Mesa's software renderer on two
# pinned cores. The game's frame log (QUORVANE_FRAME_LOG=1) marks every
# swapped frame: the first is the loading screen, the second the main menu
# (the world loads in the second frame's update). Prints one line per run.
# Usage: bench/start_to_menu.sh [runs] [game folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:-5}
game=${2:-$here/../build/game}
cd "$game"
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r _ xvfb <&3
read -r display <&3
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for ((run = 1; run <= runs; ++run)); do
  log=$(mktemp)
  start=$(date +%s%N)
  DISPLAY=:$display QUORVANE_FRAME_LOG=1 QUORVANE_UNATTENDED=1 SDL_AUDIODRIVER=dummy \
    LP_NUM_THREADS=2 taskset -c 0,1 ./Quorvane 2>"$log" &
  game_pid=$!
  menu=""
  for ((i = 0; i < 2000; ++i)); do
    if [[ $(grep -c '^\[frame\]' "$log" || true) -ge 2 ]]; then
      menu=$(( ($(date +%s%N) - start) / 1000000 ))
      break
    fi
    sleep 0.005
  done
  sleep 2  # a few menu frames, then the memory it holds
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$game_pid/status" 2>/dev/null || echo 0)
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$game_pid/status" 2>/dev/null || echo 0)
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  echo "run $run: first main-menu frame after ${menu:-?} ms, resident $((rss / 1024)) MB (peak $((hwm / 1024)) MB)"
  rm -f "$log"
done
