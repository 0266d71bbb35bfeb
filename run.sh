#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts its launcher, the
# program a player opens first; the launcher starts the game from its folder.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/build.sh"
cd "${QV_BUILD_DIR:-$root/build}/game"
exec ./start
