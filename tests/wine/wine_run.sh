#!/usr/bin/env bash
# The emulator through which CTest runs a cross-built test: Wine, in the Wine session of the
# build folder the test lies in (wine_session.sh), with the line ends of the Windows C
# runtime's text output made Unix ones again, so that CMake reads the list of a suite's tests
# as it reads a native one; CTest keeps both streams as one.
# About one Wine start in a thousand, with many at once, ends at once with status 1 and not a
# word, before the program ran (WINEDEBUG=err+all did not catch one): a run that said nothing
# at all is tried once more. A test that ran has always said something.
build=$(dirname "$(realpath "$1")")
until [ -f "$build/CMakeCache.txt" ] || [ "$build" = / ]; do build=$(dirname "$build"); done
session="$(dirname "$0")/wine_session.sh"
for attempt in 1 2; do
  output=$("$session" run "$build" wine "$@" 2>&1)
  status=$?
  [ "$status" -eq 0 ] || [ -n "$output" ] && break
done
printf '%s\n' "$output" | tr -d '\r'
exit "$status"
