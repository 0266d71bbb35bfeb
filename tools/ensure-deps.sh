#!/usr/bin/env bash
# Installs, through apt-get, whatever this machine lacks of the packages that
# building and playing the game need (--player), or of those and the ones the
# tests and benchmarks need (no argument). A second run finds everything
# present and returns at once. While another package install holds apt's or
# dpkg's lock, it waits for that to finish instead of failing.
set -euo pipefail

# The game, the launcher and the content generator. The video library draws
# the game's message boxes with the X server's core fonts (the misc fonts of
# xfonts-base, which a local X server finds in its font path): without them,
# and without a dialog program, no box is shown at all.
player_packages=(
  cmake g++ pkg-config ninja-build
  libsdl2-dev libgl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  libsdl2-ttf-dev fonts-liberation
  libpng-dev libtinyxml-dev libmpg123-dev libmp3lame-dev libcairo2-dev
  fonts-dejavu-core xfonts-base
)
# The tests (an X server of their own, injected input, screenshots, the include
# check) and the benchmarks.
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev python3
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick libx11-dev libxtst-dev
)

packages=("${player_packages[@]}")
[[ "${1:-}" == "--player" ]] || packages+=("${test_packages[@]}")

# One query for all of them, so that a launch that finds everything costs
# next to nothing.
declare -A installed=()
while read -r status name; do
  [[ "$status" == installed ]] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -n "${installed[$p]:-}" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

# apt-get, waiting (up to 30 minutes) while another install holds the lock.
apt_get() {
  local deadline=$((SECONDS + 1800)) said=0 err
  while :; do
    if err=$("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=60 "$@" 2>&1 >/dev/null); then
      return 0
    fi
    if [[ "$err" =~ "Could not get lock"|"Unable to lock"|"Unable to acquire" ]] &&
      ((SECONDS < deadline)); then
      ((said)) || echo "Waiting for another package install to finish..." >&2
      said=1
      sleep 5
      continue
    fi
    echo "$err" >&2
    return 1
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
