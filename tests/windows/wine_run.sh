#!/usr/bin/env bash
# The emulator through which CTest runs a cross-built test: Wine, with the line ends of the
# Windows C runtime's text output made Unix ones again, so that CMake reads the list of a
# suite's tests as it reads a native one. Runs inside wine_session.sh.
set -o pipefail
wine "$@" 2> >(tr -d '\r' >&2) | tr -d '\r'
