#!/usr/bin/env bash
# Leaks and memory growth of the real program on a virtual X display (Xvfb with openbox):
#
#   scripts/leakcheck.sh [valgrind|growth|all]     (default: all)
#
# valgrind  runs the program under valgrind memcheck through a scripted session: start, open both
#           demonstration windows, drag each divider, switch pages, type into the memo, close them
#           and the main dialog. It fails if any block is definitely lost, after the suppressions
#           in scripts/valgrind.supp (named system libraries only, each with its reason).
# growth    runs the program natively and measures its resident memory (VmRSS) after a warm-up,
#           after 300 hide/show cycles of a demonstration window and after 10,000 divider
#           movements; it fails if either grows it by more than 1 MiB.
#
# Builds build/leakcheck (RelWithDebInfo, so that valgrind names our functions and lines), unless
# ALIGNDEMO_PROGRAM names a program already built. Slow (minutes); not part of the test command.
# Needs valgrind, xvfb, openbox, xdotool and x11-utils. ALIGNDEMO_WAIT_SECONDS (default 120)
# bounds every wait.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
mode=${1:-all}
wait_seconds=${ALIGNDEMO_WAIT_SECONDS:-120}
build=build/leakcheck
program=${ALIGNDEMO_PROGRAM:-$build/app/aligndemo}
limit_kib=1024

say() { printf '==> %s\n' "$*"; }
die() {
  printf 'leakcheck: %s\n' "$*" >&2
  exit 1
}

case $mode in valgrind | growth | all) ;; *) die "usage: $0 [valgrind|growth|all]" ;; esac
for tool in Xvfb openbox xdotool xprop valgrind cmake; do
  command -v "$tool" >/dev/null || die "$tool is missing (packages: valgrind xvfb openbox xdotool x11-utils)"
done

source "$repo/scripts/virtual-display.sh"
workdir=$(mktemp -d)
program_pid=''
stop() { # pid: end a process this script started, and reap it
  if [[ -n $1 ]] && kill -0 "$1" 2>/dev/null; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}
cleanup() {
  stop "$program_pid"
  virtual_display_stop
  rm -rf "$workdir"
}
trap cleanup EXIT

wait_for() { # what command...: poll the command until it succeeds
  local what=$1 deadline=$((SECONDS + wait_seconds))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || die "gave up after ${wait_seconds}s waiting for $what"
    sleep 0.2
  done
}

# 1. The program with symbols.
if [[ -z ${ALIGNDEMO_PROGRAM:-} ]]; then
  say "building $program"
  generator=()
  [[ -f $build/CMakeCache.txt ]] || generator=(-G Ninja)
  cmake -S "$repo" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALIGNDEMO_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target aligndemo >/dev/null
fi
[[ -x $program ]] || die "no program at $program"

# 2. A virtual display large enough for the stored window places, and a window manager.
virtual_display_start "$workdir" 2560x1440 "$wait_seconds" || die "$virtual_display_error"
virtual_display_start_openbox "$workdir" "$wait_seconds" || die "$virtual_display_error"
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  export XDG_RUNTIME_DIR=$workdir/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
say "virtual display $DISPLAY"

# --- Driving the program -------------------------------------------------------------------------

window_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
shown() { [[ -n $(window_of "$1") ]]; }
hidden() { [[ -z $(window_of "$1") ]]; }
alive() { kill -0 "$program_pid" 2>/dev/null || die "the program ended unexpectedly"; }

# click WINDOW X Y: a left click at client coordinates of a window.
click() {
  local window
  window=$(window_of "$1")
  # --sync waits for the pointer to move, which never happens when it is there already (the same
  # button pressed again): it goes to the screen's corner first.
  xdotool mousemove --sync 0 0 mousemove --sync --window "$window" "$2" "$3" click 1
}

# show_form TITLE BUTTON_Y: press the main dialog's button at that height; wait for the window.
show_form() {
  click Form1 40 "$2"
  wait_for "$1 to be shown" shown "$1"
  alive
}

# close_form TITLE: Alt+F4, which openbox turns into a close request; the window hides.
close_form() {
  local window
  window=$(window_of "$1")
  timeout 30 xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  wait_for "$1 to be hidden" hidden "$1"
}

# drag TITLE X Y1 Y2 COUNT: press at (X, Y1) and move between Y1 and Y2 COUNT times, then release.
drag() {
  local window moves=() i
  window=$(window_of "$1")
  xdotool mousemove --sync --window "$window" "$2" "$3" mousedown 1
  for ((i = 0; i < $5; i++)); do
    moves+=(mousemove --window "$window" "$2" $((i % 2 ? $3 : $4)))
    # A few hundred movements per call keep the command line short.
    if ((${#moves[@]} >= 400)); then
      xdotool "${moves[@]}"
      moves=()
    fi
  done
  ((${#moves[@]} == 0)) || xdotool "${moves[@]}"
  xdotool mouseup 1
}

# Button2 ("Align 변경") lies at client y 8..33, Button1 ("패널로감싸기") at 40..65.
# The top-aligned window's divider spans client y 238..240; the panel-wrapped one's 240..242.
# Each drag ends where it started, so the tabs ("로그" first) stay at the top of the page
# control, 241 and 243, and the memo below them.
session() {
  show_form Form2 20
  drag Form2 300 239 150 20
  click Form2 20 251
  click Form2 300 400
  xdotool type --delay 20 'leak check'
  close_form Form2
  show_form Form3 52
  drag Form3 300 241 330 20
  click Form3 20 253
  click Form3 300 400
  xdotool type --delay 20 'leak check'
  close_form Form3
}

start_program() { # command...: start it and wait for the main dialog
  "$@" &
  program_pid=$!
  wait_for "the main dialog" shown Form1
}

end_program() {
  close_form_main() {
    local window
    window=$(window_of Form1)
    timeout 30 xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  }
  close_form_main
  local status=0
  wait "$program_pid" || status=$?
  program_pid=''
  ((status == 0)) || die "the program ended with exit code $status"
}

# --- Leaks -----------------------------------------------------------------------------------------

check_leaks() {
  local log=$workdir/valgrind.log
  say "valgrind memcheck over a scripted session (slow)"
  QT_QPA_PLATFORM=xcb start_program valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --num-callers=30 --suppressions="$repo/scripts/valgrind.supp" \
    --log-file="$log" "$program"
  session
  end_program
  mkdir -p build/leakcheck-logs
  cp "$log" build/leakcheck-logs/valgrind.log
  local lost suppressed
  lost=$(sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' "$log" | tr -d , | tail -n 1)
  suppressed=$(sed -n 's/.*suppressed: \([0-9,]*\) bytes.*/\1/p' "$log" | tr -d , | tail -n 1)
  [[ -n $lost ]] || die "valgrind printed no leak summary (see build/leakcheck-logs/valgrind.log)"
  say "definitely lost: $lost bytes (suppressed, in named system libraries: ${suppressed:-0} bytes)"
  if ((lost > 0)); then
    grep -A 30 'definitely lost in' "$log" >&2 || true
    die "blocks definitely lost (full log: build/leakcheck-logs/valgrind.log)"
  fi
}

# --- Growth ----------------------------------------------------------------------------------------

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status"; }

# settle: let the program finish what the input queued before reading its memory.
settle() {
  sleep 2
  alive
}

check_growth() {
  say "resident memory, native run"
  QT_QPA_PLATFORM=xcb start_program "$program"
  # Warm-up: every window, page and drag once, so that caches and fonts are in place.
  session
  settle
  local start after_cycles after_drags i
  start=$(rss_kib)

  for ((i = 0; i < 300; i++)); do
    show_form Form2 20
    close_form Form2
  done
  settle
  after_cycles=$(rss_kib)

  show_form Form2 20
  drag Form2 300 239 150 10000
  settle
  after_drags=$(rss_kib)
  close_form Form2
  end_program

  local growth_cycles=$((after_cycles - start)) growth_drags=$((after_drags - after_cycles))
  say "VmRSS after warm-up: $start KiB"
  say "after 300 hide/show cycles: $after_cycles KiB ($growth_cycles KiB more)"
  say "after 10,000 divider movements: $after_drags KiB ($growth_drags KiB more)"
  ((growth_cycles <= limit_kib)) || die "300 hide/show cycles grew the program by $growth_cycles KiB"
  ((growth_drags <= limit_kib)) || die "10,000 divider movements grew the program by $growth_drags KiB"
}

case $mode in
  valgrind) check_leaks ;;
  growth) check_growth ;;
  all)
    check_leaks
    check_growth
    ;;
esac
say "nothing lost, nothing grown"
