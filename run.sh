#!/usr/bin/env bash
# Builds what a player needs (installing what is missing) and starts the
# launcher, the program a player opens first, from the game folder; the
# launcher starts the game from there. Once built, a start only checks that
# nothing changed, which takes a fraction of a second.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/build.sh" --player
cd "${QV_BUILD_DIR:-$root/build}/game"
exec ./start
