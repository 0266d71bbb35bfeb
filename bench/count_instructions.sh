#!/usr/bin/env bash
# Instructions per frame of the frame benchmarks under callgrind, the software
# rasteriser's threads included: a figure that load on the machine does not
# change. Usage: bench/count_instructions.sh [qv_bench] [frames] [filter]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-$here/../build/bench/qv_bench}
frames=${2:-20}
filter=${3:-Heaviest|Mission0|Menu}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
QV_BENCH_FRAMES=$frames LP_NUM_THREADS=2 valgrind --tool=callgrind --instr-atstart=no \
  --smc-check=all --callgrind-out-file="$out/cg.%p" "$bench" --benchmark_filter="$filter" \
  >/dev/null 2>"$out/log" || { tail -20 "$out/log"; exit 1; }
for f in "$out"/cg.*; do
  part=$(grep -m1 '^desc: Trigger:' "$f" | sed 's/.*Client Request: //')
  total=$(grep -m1 '^totals:' "$f" | awk '{print $2}')
  [[ -n "$part" && -n "$total" ]] || continue
  case "$part" in
    fill | "blended fill") echo "$part: $((total / 60)) instructions per full-screen quad" ;;
    *) echo "$part: $((total / frames)) instructions per frame" ;;
  esac
done
