#!/usr/bin/env bash
# Installs the build into a scratch directory, as a package would lay it out, and checks what a
# desktop needs from it: the program, a valid desktop entry, the icon at every size of the icon
# theme and valid AppStream metadata, and that they name each other.
#
#   tests/app/install-tree-check.sh CMAKE BUILD_DIRECTORY APP_ID
#
# Ends with exit code 77 (a skipped test for CTest) when desktop-file-validate or appstreamcli is
# missing.
set -euo pipefail

if (($# != 3)); then
  echo "usage: $0 CMAKE BUILD_DIRECTORY APP_ID" >&2
  exit 2
fi
cmake=$1
build=$2
app_id=$3

command -v desktop-file-validate >/dev/null || { echo "install tree: skipped: desktop-file-validate is missing (package: desktop-file-utils)"; exit 77; }
command -v appstreamcli >/dev/null || { echo "install tree: skipped: appstreamcli is missing (package: appstream)"; exit 77; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >/dev/null

failed=0
fail() {
  echo "install tree: FAILED: $*"
  failed=1
}
usr=$root/usr
desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml

[[ -x $usr/bin/aligndemo ]] || fail "no program at bin/aligndemo"
[[ -f $desktop ]] || fail "no desktop entry at share/applications/$app_id.desktop"
[[ -f $metainfo ]] || fail "no AppStream metadata at share/metainfo/$app_id.metainfo.xml"
((failed == 0)) || exit 1

# The icon at every usual size, each image as large as its folder says (a PNG's width and height
# are the big-endian words at bytes 16 and 20).
for size in 16 22 24 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  if [[ ! -f $icon ]]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [[ $width == "$size" && $height == "$size" ]] || fail "the ${size}x${size} icon is ${width}x${height}"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the AppStream metadata"

# They must name each other and the program.
entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(entry Exec) == aligndemo ]] || fail "the desktop entry starts \"$(entry Exec)\", not aligndemo"
[[ $(entry Icon) == "$app_id" ]] || fail "the desktop entry's icon \"$(entry Icon)\" is not the installed one"
[[ $(entry StartupWMClass) == aligndemo ]] || fail "StartupWMClass is \"$(entry StartupWMClass)\", not the program's window class"
for key in 'Name\[ko\]' 'Comment\[ko\]' Name Comment; do
  [[ -n $(entry "$key") ]] || fail "the desktop entry has no $key"
done
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream metadata does not launch $app_id.desktop"

((failed == 0)) || exit 1
echo "install tree: passed"
