#!/usr/bin/env bash
# Runs a desktop program on a virtual X display (Xvfb with the openbox window manager), waits
# for its window, saves a screenshot, closes the window as a user would (Alt+F4, which openbox
# turns into a close request) and checks that the program then ends with exit code 0.
#
#   scripts/run-headless.sh PROGRAM WINDOW_TITLE SCREENSHOT.png
#
# Needs the packages xvfb, openbox, xdotool, x11-utils and imagemagick.
# ALIGNDEMO_WAIT_SECONDS (default 30) bounds every wait.
set -euo pipefail

if (($# != 3)); then
  echo "usage: $0 PROGRAM WINDOW_TITLE SCREENSHOT.png" >&2
  exit 2
fi
program=$1
title=$2
screenshot=$3
wait_seconds=${ALIGNDEMO_WAIT_SECONDS:-30}

say() { printf '==> %s\n' "$*"; }
die() {
  printf 'run-headless: %s\n' "$*" >&2
  exit 1
}

for tool in Xvfb openbox xdotool xprop import identify; do
  command -v "$tool" >/dev/null || die "$tool is missing (packages: xvfb openbox xdotool x11-utils imagemagick)"
done
[[ -x $program ]] || die "no program at $program"

source "$(dirname "${BASH_SOURCE[0]}")/virtual-display.sh"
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

# wait_for WHAT COMMAND...: poll COMMAND until it succeeds, for at most $wait_seconds.
wait_for() {
  local what=$1 deadline=$((SECONDS + wait_seconds))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || die "gave up after ${wait_seconds}s waiting for $what"
    sleep 0.1
  done
}
alive() { # pid name log
  kill -0 "$1" 2>/dev/null || die "$2 stopped unexpectedly${3:+: $(tail -n 5 "$3")}"
}

# 1. A virtual display with a window manager: it gives windows frames and focus and turns Alt+F4
#    into a close request.
virtual_display_start "$workdir" 1920x1080 "$wait_seconds" || die "$virtual_display_error"
say "virtual display $DISPLAY"
virtual_display_start_openbox "$workdir" "$wait_seconds" || die "$virtual_display_error"

# 2. The program, on the X11 platform whatever QT_QPA_PLATFORM says in the caller's environment.
#    A bare machine has no per-user runtime directory; Qt wants one and complains without it.
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  export XDG_RUNTIME_DIR=$workdir/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
QT_QPA_PLATFORM=xcb "$program" &
program_pid=$!
window=''
window_shown() {
  if ! kill -0 "$program_pid" 2>/dev/null; then
    local status=0
    wait "$program_pid" || status=$?
    program_pid=''
    die "the program ended (exit code $status) before a window titled \"$title\" appeared"
  fi
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1) &&
    [[ -n $window ]]
}
wait_for "a window titled \"$title\"" window_shown
say "window \"$title\" is up (id $window)"

# 3. A freshly mapped window may not be painted yet: wait until its client area holds more than
#    one colour, then take the screenshot with the window manager's frame.
painted() {
  import -window "$window" "$workdir/client.png" 2>/dev/null &&
    (($(identify -format '%k' "$workdir/client.png") > 1))
}
wait_for "the window to be painted" painted
mkdir -p "$(dirname "$screenshot")"
import -frame -window "$window" "$screenshot" || die "could not save the screenshot to $screenshot"
say "screenshot saved: $(realpath "$screenshot")"

# 4. Close it as a user would and check the exit code.
timeout "$wait_seconds" xdotool windowactivate --sync "$window" ||
  die "could not activate the window to close it"
xdotool key --clearmodifiers alt+F4
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for "the program to end after its window was closed" ended
status=0
wait "$program_pid" || status=$?
program_pid=''
((status == 0)) || die "the program ended with exit code $status after its window was closed"
say "closed the window; the program ended with exit code 0"
