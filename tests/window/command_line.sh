#!/usr/bin/env bash
# What the game's command line prints, and its exit statuses, without opening a window.
#   tests/window/command_line.sh path/to/flonk   (or a command that starts it)
set -u
[ $# -gt 0 ] || { echo "usage: command_line.sh path/to/flonk" >&2; exit 2; }
game=("$@")
source "$(dirname "$0")/../test_lib.sh"

# run EXPECTED_STATUS STREAM_WITH_TEXT PATTERN ARGS...: the status, and PATTERN in the stream
# (stdout or stderr) while the other one stays empty.
run() {
  local expected=$1 stream=$2 pattern=$3
  shift 3
  # No display, so that a mistake that starts the game fails instead of opening a window.
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
    "${game[@]}" "$@" >"$work/stdout" 2>"$work/stderr"
  local status=$? other=stdout
  [ "$stream" = stdout ] && other=stderr
  if [ "$status" -ne "$expected" ] || ! grep -q -- "$pattern" "$work/$stream" ||
    [ -s "$work/$other" ]; then
    fail "flonk $*: status $status (wanted $expected)"
    echo "  stdout: $(cat "$work/stdout")" >&2
    echo "  stderr: $(cat "$work/stderr")" >&2
  fi
}

run 0 stdout '^usage: flonk ' --help
run 0 stdout '^flonk [0-9][0-9.]*$' --version
run 2 stderr '^usage: flonk ' --bogus
run 2 stderr "^flonk: unknown option '--bogus'" --bogus
run 2 stderr '^usage: flonk ' --scale 0
run 2 stderr '^usage: flonk ' --scale x
run 2 stderr '^usage: flonk ' --scale
run 2 stderr '^usage: flonk ' extra-argument

end_test
