#!/usr/bin/env bash
# Runs the Wayland check program (the program's main routine with a driver, see WaylandDriver.cpp)
# under weston's headless compositor and checks what a user would: it starts, both windows open,
# closing the main dialog ends it with exit code 0, and it prints nothing on standard error.
#
#   tests/app/wayland-check.sh CHECK_PROGRAM
#
# Ends with exit code 77 (a skipped test for CTest) when weston or Qt's Wayland platform is
# missing, or when weston cannot start here.
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 CHECK_PROGRAM" >&2
  exit 2
fi
program=$1
wait_seconds=${ALIGNDEMO_WAIT_SECONDS:-30}

skip() {
  echo "wayland check: skipped: $*"
  exit 77
}
command -v weston >/dev/null || skip "weston is missing (package: weston)"
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
compgen -G "$plugins/platforms/libqwayland-*.so" >/dev/null || skip "Qt's Wayland platform is missing (package: qt6-wayland)"

workdir=$(mktemp -d)
weston_pid=''
cleanup() {
  if [[ -n $weston_pid ]] && kill -0 "$weston_pid" 2>/dev/null; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT

# A compositor of our own: its own runtime directory and socket, no configuration of the user's.
export XDG_RUNTIME_DIR=$workdir/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=aligndemo-check-$$
weston --backend=headless-backend.so --use-pixman --socket="$socket" --idle-time=0 --no-config \
  >"$workdir/weston.log" 2>&1 &
weston_pid=$!
deadline=$((SECONDS + wait_seconds))
until [[ -S $XDG_RUNTIME_DIR/$socket ]]; do
  kill -0 "$weston_pid" 2>/dev/null || skip "weston could not start: $(tail -n 3 "$workdir/weston.log")"
  ((SECONDS < deadline)) || skip "weston did not open its socket within ${wait_seconds}s"
  sleep 0.1
done

status=0
env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  timeout "$((wait_seconds * 3))" "$program" >"$workdir/out" 2>"$workdir/err" || status=$?
cat "$workdir/out"
failed=0
if ((status != 0)); then
  echo "wayland check: FAILED: the program ended with exit code $status"
  failed=1
fi
if [[ -s $workdir/err ]]; then
  echo "wayland check: FAILED: the program wrote to standard error:"
  sed 's/^/    /' "$workdir/err"
  failed=1
fi
if ! grep -q 'closed the main dialog' "$workdir/out"; then
  echo "wayland check: FAILED: the driver did not get to close the main dialog"
  failed=1
fi
((failed == 0)) || exit 1
echo "wayland check: passed"
