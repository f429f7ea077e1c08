#!/usr/bin/env bash
# Reads the program through AT-SPI, as a screen reader does, on a virtual X display in a private
# D-Bus session (with its own accessibility bus), prints the tree of its three windows and the
# events of a few moves, and checks them (scripts/atspi-dump.py says what exactly).
#
#   scripts/atspi-dump.sh PROGRAM
#
# Needs the packages xvfb, xdotool, dbus, at-spi2-core and python3-pyatspi. Ends with exit code 77
# when one of them is missing, so that CTest reports the test as skipped.
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 PROGRAM" >&2
  exit 2
fi
program=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The system's Python: pyatspi comes from Debian's package.
python=/usr/bin/python3

skip() {
  echo "atspi-dump: skipped: $*"
  exit 77
}
for tool in Xvfb xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || skip "$tool is missing (packages: xvfb xdotool dbus)"
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || skip "the AT-SPI bus launcher is missing (package: at-spi2-core)"
"$python" -c 'import pyatspi' 2>/dev/null || skip "pyatspi is missing (package: python3-pyatspi)"
[[ -x $program ]] || { echo "atspi-dump: no program at $program" >&2; exit 1; }

source "$here/virtual-display.sh"
workdir=$(mktemp -d)
cleanup() {
  virtual_display_stop
  rm -rf "$workdir"
}
trap cleanup EXIT

virtual_display_start "$workdir" 1920x1080 30 || skip "no virtual display: $virtual_display_error"
export XDG_RUNTIME_DIR=$workdir/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A session bus of our own: the accessibility bus and its registry start inside it on demand.
status=0
dbus-run-session -- "$python" "$here/atspi-dump.py" "$program" || status=$?
if ((status != 0)); then
  # Whether the display was still there tells a fault of the program from one of the machine.
  virtual_display_xvfb_running && echo "atspi-dump: Xvfb on $DISPLAY is still running" >&2 \
    || echo "atspi-dump: Xvfb on $DISPLAY has ended: $(tail -n 3 "$workdir/xvfb.log")" >&2
fi
exit "$status"
