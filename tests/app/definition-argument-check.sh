#!/usr/bin/env bash
# The real program with definition files on its command line, on the offscreen platform:
#   - a file that does not exist ends it at once with code 2 and a message naming the file;
#   - a broken file among good ones does the same, naming the line and column;
#   - an option it does not know ends it with code 2 as well;
#   - every argument after "--" is a file, taken neither by the program nor by Qt as an option;
#   - --help describes the FILE arguments and ends with code 0.
set -uo pipefail

program=$(realpath "$1")
examples=$2
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
export QT_QPA_PLATFORM=offscreen
failures=0

# expect CODE PATTERN ARGS...: the program ends with CODE and its standard error (or, for code
# 0, its standard output) matches the extended regular expression PATTERN.
expect() {
  local code=$1 pattern=$2
  shift 2
  local status=0
  timeout 60 "$program" "$@" >"$workdir/out" 2>"$workdir/err" || status=$?
  local stream=$workdir/err
  [[ $code == 0 ]] && stream=$workdir/out
  if [[ $status != "$code" ]]; then
    echo "FAIL: aligndemo $*: exit code $status, expected $code; stderr:" >&2
    cat "$workdir/err" >&2
    failures=$((failures + 1))
  elif ! grep -Eq -- "$pattern" "$stream"; then
    echo "FAIL: aligndemo $*: output does not match '$pattern':" >&2
    cat "$stream" >&2
    failures=$((failures + 1))
  else
    echo "ok: aligndemo $* -> $status"
  fi
}

cd "$workdir"
expect 2 '^missing\.json: no such file$' missing.json
printf '{"class": "TForm",\n "name": "Broken",\n "settings": [["Align", "alMiddle"]]}\n' >broken.json
expect 2 '^broken\.json:3:15: Error reading TForm, Broken, setting Align: "alMiddle" is not one of the identifiers of TAlign$' \
  "$examples/equal-top.json" broken.json
# Qt's own options are taken out before the program reads its own.
expect 2 '^missing\.json: no such file$' -platform offscreen missing.json
expect 2 'Unknown option' --no-such-option
# After "--" every argument is a file, whatever it looks like. Given to Qt, "-platform missing.json"
# would end the program looking for a platform of that name.
expect 2 '^-platform: no such file$' -- -platform missing.json
expect 2 '^missing\.json: no such file$' -platform offscreen -- missing.json
# A good definition named "-stylesheet" is read as one, and the file after it is not taken as a
# style sheet: its fault is the one told.
cp "$examples/equal-top.json" ./-stylesheet
expect 2 '^broken\.json:3:15: Error reading TForm, Broken, setting Align' -- -stylesheet broken.json
expect 0 'FILE' --help
expect 0 '\[--\] \[FILE\.\.\.\]' --help

exit $((failures > 0))
