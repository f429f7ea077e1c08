#!/usr/bin/env bash
# Times the whole program's start, from launch until the main dialog's window exists, with each
# input-method framework running and stopped (SIGSTOP), each in a private session (own session
# bus, own settings). Needs a display (DISPLAY), xdotool, and the frameworks installed.
#
#   bench/input-method-startup.sh build/release/app/aligndemo [runs]
#
# The program runs in a Korean locale, where its memo's input-method rule is active. For each
# framework the program also runs with Qt's own input-method module for it (QT_IM_MODULE), as on
# a desktop where that framework is in use; Qt 6.4's IBus module opens its connection to the
# daemon itself at start-up, so that row shows what Qt adds, not the program.
set -euo pipefail

program=$(realpath "${1:?usage: $0 PROGRAM [runs]}")
runs=${2:-5}
[[ -n ${DISPLAY:-} ]] || { echo "needs a display (DISPLAY)" >&2; exit 2; }

now_ms() { date +%s%3N; }

# start_session FRAMEWORK STATE IM_MODULE: one run; prints the milliseconds until Form1 exists.
one_run() {
  local framework=$1 state=$2 im_module=$3
  local home
  home=$(mktemp -d)
  mkdir -p "$home/.config/fcitx5" "$home/run"
  chmod 700 "$home/run"
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/run GSETTINGS_BACKEND=keyfile
  local bus_pid daemon_pid=""
  exec 3< <(dbus-daemon --session --nofork --print-address --print-pid)
  read -r DBUS_SESSION_BUS_ADDRESS <&3
  read -r bus_pid <&3
  export DBUS_SESSION_BUS_ADDRESS
  case $framework in
    fcitx)
      printf '[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=hangul\n\n[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n[Groups/0/Items/1]\nName=hangul\nLayout=\n\n[GroupOrder]\n0=Default\n' >"$home/.config/fcitx5/profile"
      LC_ALL=C.UTF-8 fcitx5 --disable=all --enable=dbus,dbusfrontend,ibusfrontend,keyboard,hangul >/dev/null 2>&1 &
      daemon_pid=$!
      until dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller org.fcitx.Fcitx.Controller1.State >/dev/null 2>&1; do sleep 0.05; done
      ;;
    ibus)
      LC_ALL=C.UTF-8 gsettings set org.freedesktop.ibus.general preload-engines "['xkb:us::eng', 'hangul']"
      LC_ALL=C.UTF-8 ibus-daemon --panel=disable --emoji-extension=disable >/dev/null 2>&1 &
      daemon_pid=$!
      until ls "$XDG_CONFIG_HOME"/ibus/bus/* >/dev/null 2>&1 && LC_ALL=C.UTF-8 ibus address >/dev/null 2>&1; do sleep 0.05; done
      ;;
  esac
  [[ $state == stopped && -n $daemon_pid ]] && kill -STOP "$daemon_pid"

  local start
  start=$(now_ms)
  LC_ALL=ko_KR.UTF-8 QT_IM_MODULE=$im_module "$program" >/dev/null 2>&1 &
  local app=$!
  until xdotool search --name '^Form1$' >/dev/null 2>&1; do
    sleep 0.01
    if (($(now_ms) - start > 60000)); then break; fi
  done
  echo $(($(now_ms) - start))
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  if [[ -n $daemon_pid ]]; then
    kill -CONT "$daemon_pid" 2>/dev/null || true
    kill "$daemon_pid" 2>/dev/null || true
    wait "$daemon_pid" 2>/dev/null || true
  fi
  kill "$bus_pid" 2>/dev/null || true
  exec 3<&-
  rm -rf "$home"
}

printf '%-8s %-8s %-10s %s\n' framework daemon QT_IM_MODULE "ms until Form1 (each run)"
for row in "none running compose" "ibus running compose" "ibus stopped compose" "ibus running ibus" "ibus stopped ibus" \
           "fcitx running compose" "fcitx stopped compose" "fcitx running fcitx" "fcitx stopped fcitx"; do
  read -r framework state im_module <<<"$row"
  times=()
  for ((i = 0; i < runs; i++)); do
    times+=("$( (one_run "$framework" "$state" "$im_module") )")
  done
  printf '%-8s %-8s %-10s %s\n' "$framework" "$state" "$im_module" "${times[*]}"
done
