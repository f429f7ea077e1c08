#!/usr/bin/env bash
# Sets up a Debian 12 machine for aligndemo, builds it, and starts it or runs every test.
#
#   scripts/setup.sh run    install what is missing, build a Release build in build/release and
#                           start the program; without a display (neither DISPLAY nor
#                           WAYLAND_DISPLAY set, or ALIGNDEMO_HEADLESS=1) it runs on a virtual
#                           X display, saves a screenshot of the main dialog and closes it again
#   scripts/setup.sh test   install what is missing, build with GCC, asserts on, warnings as errors
#                           and the benchmarks (build/test) and run the tests, run the definition reader's
#                           fuzz target for a short fixed run (clang, build/fuzz), then build
#                           everything with clang, warnings as errors and the address and
#                           undefined-behaviour sanitizers (build/sanitize) and run the tests
#                           again, asserts on as well; bench/compare and bench/layout-instructions
#                           measure a build without asserts instead (the bench preset, build/bench)
#
# The configurations are the presets of CMakePresets.json, each building in build/<preset>.
# Both can be run any number of times: installed packages are not installed again, and the
# build directories are reused.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
jobs=$(nproc)

# Compiler, build tools, Qt 6 (qt6-base-dev brings Widgets, DBus, the xcb and offscreen
# platform plugins and the OpenGL headers its CMake files ask for), GIO (IBus's settings), xcb (the
# window manager's hints), GoogleTest, Google Benchmark, RapidCheck, and a face with Hangul whose
# metrics at 11 pixels match the forms' stored text height.
build_packages=(g++ cmake ninja-build pkg-config qt6-base-dev libglib2.0-dev libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev fonts-nanum)
# For running on a desktop: Qt's Wayland platform, for sessions without an X server.
desktop_packages=(qt6-wayland)
# Only for running without a display: virtual X server, window manager, input and window tools,
# screenshots.
headless_packages=(xvfb openbox xdotool x11-utils imagemagick)
# Only for the tests: the storm drives the real program on a virtual X display with openbox, from
# a Python script; it reads the divider's place from the screen with imagemagick, and the desktop
# tests start their own virtual X display with openbox as well. The real input-method frameworks
# with their Korean engines, each run on a private session bus; Fcitx's Qt 6 front end (Qt 6 has
# no XIM, so typing through fcitx5 needs it); gsettings for IBus's settings. Clang with its
# runtime (libFuzzer and the sanitizers) for the definition reader's fuzz target and the
# sanitizer build. Qt's private platform API (switching accessibility on offscreen); the
# validators of the installed desktop entry and AppStream metadata; weston's headless compositor
# with Qt's Wayland platform; a screen reader's view through AT-SPI on a virtual X display in a
# private D-Bus session; and the JSON Schema validator that holds the form definitions and the
# examples against docs/form.schema.json.
test_packages=(python3 xvfb openbox xdotool x11-utils imagemagick
  dbus dbus-x11 libglib2.0-bin ibus ibus-hangul fcitx5 fcitx5-hangul fcitx5-frontend-qt6
  clang libclang-rt-14-dev
  qt6-base-private-dev desktop-file-utils appstream weston qt6-wayland
  dbus-daemon at-spi2-core python3-pyatspi python3-jsonschema)
# For bench/compare, which measures the program against its stock-Qt twin after the tests, and
# scripts/leakcheck.sh: valgrind.
test_packages+=(valgrind)

say() { printf '==> %s\n' "$*"; }
die() {
  printf 'setup: %s\n' "$*" >&2
  exit 1
}

usage() {
  echo "usage: $0 run|test" >&2
  exit 2
}

missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || echo "$package"
  done
}

# Names, for the message, the packages that apt cannot offer at all.
unavailable_packages() {
  local package
  for package in "$@"; do
    apt-cache show "$package" >/dev/null 2>&1 || echo "$package"
  done
}

ensure_packages() {
  command -v dpkg-query >/dev/null ||
    die "this script needs Debian's dpkg and apt; install by hand: $*"
  local missing=()
  mapfile -t missing < <(missing_packages "$@")
  if ((${#missing[@]} == 0)); then
    say "all needed packages are installed"
    return
  fi

  local sudo=()
  if ((EUID != 0)); then
    command -v sudo >/dev/null ||
      die "missing packages: ${missing[*]}; not root and no sudo, so ask an administrator to run: apt-get install ${missing[*]}"
    sudo=(sudo)
  fi
  say "installing ${missing[*]}"
  if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update; then
    die "apt-get update failed, so these packages could not be installed: ${missing[*]}"
  fi
  if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; then
    local unavailable=()
    mapfile -t unavailable < <(unavailable_packages "${missing[@]}")
    if ((${#unavailable[@]})); then
      die "apt-get install failed; not offered by this machine's apt sources: ${unavailable[*]}"
    fi
    die "apt-get install failed for: ${missing[*]}"
  fi
  local still_missing=()
  mapfile -t still_missing < <(missing_packages "${missing[@]}")
  ((${#still_missing[@]} == 0)) || die "still not installed after apt-get: ${still_missing[*]}"
}

# The build configurations are CMakePresets.json's; each preset builds in build/<preset>.
configure_and_build() {
  local preset=$1
  say "configuring build/$preset"
  cmake --preset "$preset"
  say "building build/$preset"
  cmake --build --preset "$preset" -j"$jobs"
}

run_tests() {
  local preset=$1
  say "testing build/$preset"
  ctest --preset "$preset" -j"$jobs"
}

have_display() {
  [[ ${ALIGNDEMO_HEADLESS:-0} != 1 ]] && [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]
}

command_run() {
  if have_display; then
    ensure_packages "${build_packages[@]}" "${desktop_packages[@]}"
  else
    ensure_packages "${build_packages[@]}" "${headless_packages[@]}"
  fi
  configure_and_build release
  local program=build/release/app/aligndemo
  [[ -x $program ]] || die "the build did not produce $program"

  if have_display; then
    say "starting $program"
    exec "$program"
  fi

  say "no display: starting $program on a virtual X display"
  "$repo/scripts/run-headless.sh" "$program" Form1 build/screenshots/main-dialog.png
  cat <<EOF
==> On a desktop (DISPLAY or WAYLAND_DISPLAY set), the same command starts the program in a
    window:  ./scripts/setup.sh run   (or, once built: $program)
EOF
}

command_test() {
  ensure_packages "${build_packages[@]}" "${test_packages[@]}"
  configure_and_build test
  run_tests test

  # The definition reader under libFuzzer (clang): a short run of fixed length and seed. The
  # long run is in the README.
  configure_and_build fuzz
  run_tests fuzz

  # Everything again with clang, with the address and undefined-behaviour sanitizers, and the
  # tests on it: so both compilers build the whole tree on every run.
  configure_and_build sanitize
  run_tests sanitize
}

(($# == 1)) || usage
case $1 in
  run) command_run ;;
  test) command_test ;;
  *) usage ;;
esac
