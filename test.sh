#!/usr/bin/env bash
# Builds everything, the tests and benchmarks included (installing what is
# missing), and runs every test; arguments go to ctest (-R <regex> runs some).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/build.sh"
cd "${QV_BUILD_DIR:-$root/build}"
export MESA_SHADER_CACHE_DISABLE=true
ctest --output-on-failure -j"$(nproc)" "$@"
# The whole suite also runs the sanitizer checks: each fuzz target for a few
# seconds, the game's clean exit and a two-minute soak under AddressSanitizer
# and UBSan (tools/sanitize.sh; arguments for ctest alone skip them).
if [[ $# -eq 0 ]]; then
  "$root/tools/sanitize.sh" quick
fi
