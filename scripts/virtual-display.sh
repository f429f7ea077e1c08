# A virtual X display (Xvfb), with the openbox window manager where a script needs frames, focus
# and close requests. Sourced, not run:
#
#   source scripts/virtual-display.sh
#   virtual_display_start WORKDIR 1920x1080 SECONDS || die "$virtual_display_error"
#   virtual_display_start_openbox WORKDIR SECONDS || die "$virtual_display_error"
#   ...
#   virtual_display_stop        (in the script's EXIT trap)
#
# Each start exports DISPLAY or sets virtual_display_error and returns 1, so that the caller
# decides whether a missing display fails it or skips it. The logs go to WORKDIR/xvfb.log and
# WORKDIR/openbox.log. Needs xvfb and xdotool; openbox and xprop (x11-utils) for the window
# manager.

virtual_display_xvfb_pid=''
virtual_display_wm_pid=''
virtual_display_error=''

# _virtual_display_poll SECONDS WHAT COMMAND...: polls COMMAND until it succeeds; a COMMAND that
# sets virtual_display_error has failed for good.
_virtual_display_poll() {
  local seconds=$1 what=$2 deadline=$((SECONDS + $1))
  shift 2
  virtual_display_error=''
  until "$@"; do
    [[ -z $virtual_display_error ]] || return 1
    if ((SECONDS >= deadline)); then
      virtual_display_error="gave up after ${seconds}s waiting for $what"
      return 1
    fi
    sleep 0.1
  done
}

_virtual_display_alive() { # pid name log
  kill -0 "$1" 2>/dev/null && return 0
  virtual_display_error="$2 stopped unexpectedly: $(tail -n 3 "$3" 2>/dev/null)"
  return 1
}

_virtual_display_accepts_clients() { # workdir
  _virtual_display_alive "$virtual_display_xvfb_pid" Xvfb "$1/xvfb.log" || return 1
  [[ -s $1/display ]] || return 1
  DISPLAY=":$(head -n 1 "$1/display")" xdotool getdisplaygeometry >/dev/null 2>&1
}

# virtual_display_start WORKDIR WIDTHxHEIGHT SECONDS: Xvfb on a free display number, which it
# picks itself and writes to fd 3 once it accepts clients; returns once a client got in.
# -noreset: a server that resets when its first client leaves turns away whoever connects in the
# meantime (the program).
virtual_display_start() {
  local workdir=$1 size=$2 seconds=$3
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
  virtual_display_xvfb_pid=$!
  _virtual_display_poll "$seconds" "Xvfb to start" _virtual_display_accepts_clients "$workdir" || return 1
  export DISPLAY=":$(head -n 1 "$workdir/display")"
}

_virtual_display_wm_ready() { # workdir
  _virtual_display_alive "$virtual_display_wm_pid" openbox "$1/openbox.log" || return 1
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# virtual_display_start_openbox WORKDIR SECONDS: the window manager on the display started last;
# returns once it has taken the screen. It gives windows frames and focus and turns Alt+F4 into a
# close request.
virtual_display_start_openbox() {
  local workdir=$1 seconds=$2
  openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
  virtual_display_wm_pid=$!
  _virtual_display_poll "$seconds" "openbox to start" _virtual_display_wm_ready "$workdir"
}

# virtual_display_xvfb_running: whether the display is still there, which tells a fault of the
# program from one of the machine.
virtual_display_xvfb_running() {
  [[ -n $virtual_display_xvfb_pid ]] && kill -0 "$virtual_display_xvfb_pid" 2>/dev/null
}

_virtual_display_end() { # pid
  if [[ -n $1 ]] && kill -0 "$1" 2>/dev/null; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}

# virtual_display_stop: ends the window manager and the display that this script started.
virtual_display_stop() {
  _virtual_display_end "$virtual_display_wm_pid"
  _virtual_display_end "$virtual_display_xvfb_pid"
  virtual_display_wm_pid=''
  virtual_display_xvfb_pid=''
}
