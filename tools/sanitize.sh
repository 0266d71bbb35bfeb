#!/usr/bin/env bash
# The sanitizer runs: the game and the libFuzzer targets built with clang,
# AddressSanitizer and UBSan in build-san/, run against the content of the
# normal build (build/game, made by tools/build.sh).
#
#   tools/sanitize.sh quick         what ./test.sh runs: build, each fuzz target
#                                   for 5 s, a clean exit, tampered atlases, a
#                                   two-minute soak
#   tools/sanitize.sh fuzz [secs]   each fuzz target for secs (default 5) seconds
#   tools/sanitize.sh exit          the game starts, loads, and ends cleanly; with a
#                                   tampered atlas it ends in its game-files box or
#                                   plays on, as the tampering asks
#   tools/sanitize.sh soak [secs]   the scripted player for secs (default 3600)
#
# A finding ends the run with a non-zero exit: the input that crashed is in
# build-san/fuzz-findings/, to be made a plain regression test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QV_BUILD_DIR:-$root/build}"
san="${QV_SANITIZE_DIR:-$root/build-san}"
targets=(fuzz_save fuzz_atlas fuzz_png fuzz_wav fuzz_screen_txt)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"

build_all() {
  if [[ ! -f "$san/build.ninja" ]]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQV_FUZZ=ON -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF >/dev/null
  fi
  cmake --build "$san" --target fuzz_all Quorvane qv_soak -- -j"$(nproc)"
}

fuzz() {
  local seconds=${1:-5} failed=0
  mkdir -p "$san/fuzz-findings"
  for t in "${targets[@]}"; do
    local corpus="$root/fuzz/corpus/${t#fuzz_}" work="$san/fuzz-work/${t#fuzz_}"
    mkdir -p "$work"
    local log="$san/fuzz-work/$t.log"
    if "$san/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
        -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$san/fuzz-findings/$t-" \
        "$work" "$corpus" >"$log" 2>&1; then
      echo "$t: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1), no finding"
    else
      echo "$t: FINDING, see $log and $san/fuzz-findings/" >&2
      tail -40 "$log" >&2
      failed=1
    fi
  done
  return $failed
}

# A game folder of links to the normal build's content, with the sanitized game.
game_folder() {
  local folder
  folder=$(mktemp -d /tmp/qv-san-XXXXXX)
  for f in "$build/game"/*; do
    case "$(basename "$f")" in Quorvane | screen.txt | save*) ;; *) ln -s "$f" "$folder/" ;; esac
  done
  ln -s "$san/game/Quorvane" "$folder/Quorvane"
  echo "$folder"
}

# Mesa's software driver and its EGL and GLX front ends. SDL unloads OpenGL
# when the game ends, before the leak check runs at exit; the blocks these
# keep would then be reported from an unknown module. Loaded ahead of the
# game, they stay until the check is done, and what they keep is still
# reachable from them.
gl_libraries() {
  local found=() name path
  for name in dri/swrast_dri.so libEGL_mesa.so.0 libGLX_mesa.so.0; do
    for path in /usr/lib/*/"$name"; do
      [[ -f "$path" ]] && found+=("$path") && break
    done
  done
  echo "${found[*]}"
}

# Starts a private X server; sets DISPLAY and xvfb_pid.
start_x() {
  local fifo
  fifo=$(mktemp -u /tmp/qv-san-display-XXXXXX)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  local number
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
}

# The frames the game has run so far (its QUORVANE_FRAME_LOG lines).
frames() {
  local count
  count=$(grep -c '^\[frame\]' "$1" 2>/dev/null) || count=0
  echo "$count"
}

# True when the file holds an AddressSanitizer or UBSan report.
sanitizer_report_in() {
  grep -q 'Sanitizer\|runtime error' "$1"
}

# Waits until the game `pid` ($1), which logs its frames to the file $2, is
# past loading (the main menu has drawn some frames), for two minutes at most,
# then asks it to end; returns its exit code.
end_after_menus() {
  local pid=$1 log=$2 waited=0 code=0
  while (($(frames "$log") < 10)); do
    sleep 0.5
    waited=$((waited + 1))
    if ((waited > 240)) || ! kill -0 "$pid" 2>/dev/null; then break; fi
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || code=$?
  return $code
}

clean_exit() {
  local folder code=0
  folder=$(game_folder)
  start_x
  (cd "$folder" && LD_PRELOAD="$(gl_libraries)" SDL_AUDIODRIVER=dummy QUORVANE_UNATTENDED=1 \
    QUORVANE_FRAME_LOG=1 exec ./Quorvane >/dev/null 2>"$folder/stderr.txt") &
  local pid=$!
  end_after_menus "$pid" "$folder/stderr.txt" || code=$?
  kill "$xvfb_pid" 2>/dev/null || true
  local failed=""
  ((code == 0)) || failed+="the game ended with exit code $code; "
  if sanitizer_report_in "$folder/stderr.txt"; then
    failed+="a sanitizer report on stderr; "
  fi
  if [[ -n "$failed" ]]; then
    echo "clean exit: FAILED: ${failed%; } (its stderr below)" >&2
    grep -v '^\[frame\]' "$folder/stderr.txt" | tail -60 >&2
    rm -rf "$folder"
    return 1
  fi
  echo "clean exit: exit code 0, no sanitizer report"
  rm -rf "$folder"
}

# The loading screen's two atlases, each replaced in a scratch game folder by
# a copy whose image has a huge rectangle (around a huge trimmed part, or far
# beyond the picture): the loader leaves the image out, so the game names it
# in its game-files box and ends with exit code 1, and nothing of those
# numbers reaches the drawing. The menus' atlas replaced by one whose image
# has no area (it draws as nothing), and by one whose rectangle reaches a
# pixel beyond its picture: the loader keeps the image as given, and the game
# plays on until it is asked to end, with exit code 0. Drawn off screen; a
# start that ends in the box draws no frame anyway, one that is to end there
# but goes on is ended after a minute. No sanitizer report in any of them.
tampered_atlases() {
  local failed="" entry file name numbers expected folder code says pid
  local refused='refused:has a rectangle that is not inside its texture'
  local cases=(
    "z4.xml|loading_png|x=\"0\" y=\"0\" w=\"3e38\" h=\"3e38\" tx=\"0\" ty=\"0\" tw=\"1e38\" th=\"1e38\"|$refused"
    "568_menubackimage.xml|menubackimage_m7|x=\"3e38\" y=\"0\" w=\"3e38\" h=\"768\"|$refused"
    '568_menubackimage.xml|menubackimage_m7|x="0" y="0" w="0" h="0"|plays'
    '568_menubackimage.xml|menubackimage_m7|x="1" y="0" w="1280" h="768"|plays'
  )
  for entry in "${cases[@]}"; do
    IFS='|' read -r file name numbers expected <<<"$entry"
    code=0
    folder=$(game_folder)
    rm "$folder/$file"
    sed "s|<sprite n=\"$name\" [^>]*/>|<sprite n=\"$name\" $numbers/>|" "$build/game/$file" \
      >"$folder/$file"
    if ! grep -qF "$numbers" "$folder/$file"; then
      failed+="$file: no image \"$name\" to tamper with; "
      rm -rf "$folder"
      continue
    fi
    if [[ "$expected" == plays ]]; then
      (cd "$folder" && LD_PRELOAD="$(gl_libraries)" SDL_VIDEODRIVER=offscreen \
        SDL_AUDIODRIVER=dummy QUORVANE_UNATTENDED=1 QUORVANE_FRAME_LOG=1 \
        exec ./Quorvane >/dev/null 2>"$folder/stderr.txt") &
      pid=$!
      end_after_menus "$pid" "$folder/stderr.txt" || code=$?
      if ((code != 0)) || (($(frames "$folder/stderr.txt") < 10)) ||
        sanitizer_report_in "$folder/stderr.txt" ||
        grep -qF '[box]' "$folder/stderr.txt"; then
        failed+="$file with $numbers: exit code $code, its stderr:"$'\n'
        failed+="$(grep -v '^\[frame\]' "$folder/stderr.txt" | tail -30); "
      fi
    else
      (cd "$folder" && LD_PRELOAD="$(gl_libraries)" SDL_VIDEODRIVER=offscreen \
        SDL_AUDIODRIVER=dummy QUORVANE_UNATTENDED=1 \
        exec timeout 60 ./Quorvane >/dev/null 2>"$folder/stderr.txt") || code=$?
      says="image \"$name\" ${expected#refused:}"
      if ((code != 1)) || sanitizer_report_in "$folder/stderr.txt" ||
        ! grep -qF "$says" "$folder/stderr.txt" ||
        ! grep -qF '[box] Quorvane - game files missing:' "$folder/stderr.txt"; then
        failed+="$file with $numbers: exit code $code, its stderr:"$'\n'
        failed+="$(tail -30 "$folder/stderr.txt"); "
      fi
    fi
    rm -rf "$folder"
  done
  if [[ -n "$failed" ]]; then
    echo "tampered atlases: FAILED: ${failed%; }" >&2
    return 1
  fi
  echo "tampered atlases: the huge rectangles named in the game-files box (exit code 1), the" \
    "image of no area and the one beyond its picture played (exit code 0); no sanitizer report"
}

# The scripted player plays mission 0 at double speed for `seconds`, winning
# and losing in turn, while the soak samples its resident memory. It draws off
# screen, in a scratch copy of the game folder of its own.
soak() {
  local seconds=${1:-3600} folder code=0
  folder=$(mktemp -d /tmp/qv-san-XXXXXX)
  echo "soak: $seconds s of play; resident memory: soak: rss <seconds> <missions done> <kB>"
  # Freed blocks wait in a smaller quarantine, so that the curve shows the
  # game's memory rather than the sanitizer's. No sound card: the dummy audio
  # driver, whatever the environment says, as the ctest tests have it.
  ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16" LD_PRELOAD="$(gl_libraries)" \
    SDL_AUDIODRIVER=dummy "$san/soak/qv_soak" "$build/game" "$seconds" \
    2>"$folder/stderr.txt" || code=$?
  # Anything the game wrote to stderr but the name of its video driver is an
  # error line.
  local failed="" errors
  errors=$(grep -cv '^\[video\] driver: ' "$folder/stderr.txt") || true
  ((code == 0)) || failed+="the soak ended with exit code $code; "
  ((errors == 0)) || failed+="$errors error line(s) on stderr; "
  if [[ -n "$failed" ]]; then
    echo "soak: FAILED: ${failed%; } (its stderr below)" >&2
    tail -60 "$folder/stderr.txt" >&2
    rm -rf "$folder"
    return 1
  fi
  echo "soak: no sanitizer report, no error line"
  rm -rf "$folder"
}

case "${1:-quick}" in
  build) build_all ;;
  fuzz) build_all >/dev/null && fuzz "${2:-5}" ;;
  exit) build_all >/dev/null && clean_exit && tampered_atlases ;;
  soak) build_all >/dev/null && soak "${2:-3600}" ;;
  quick)
    build_all >/dev/null
    fuzz 5
    clean_exit
    tampered_atlases
    soak 120
    ;;
  *)
    echo "usage: $0 [quick | build | fuzz [seconds] | exit | soak [seconds]]" >&2
    exit 2
    ;;
esac
