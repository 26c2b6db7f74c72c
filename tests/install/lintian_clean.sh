#!/usr/bin/env bash
# lintian on a package: any line it prints fails, warnings as well as errors, as a player's
# distribution would reject them. A tag the package itself overrides (its
# usr/share/lintian/overrides/flonk, which it has none of today) lintian does not print.
# Its hints (I:) are not asked for. lintian comes from build.sh's list of the mode that runs
# this (package, arm64-test, release-test).
#   lintian_clean.sh path/to/package.deb
set -euo pipefail
deb=$1
[ -f "$deb" ] || { echo "FAIL: no package at $deb" >&2; exit 1; }
command -v lintian >/dev/null || { echo "FAIL: no lintian (./build.sh installs it)" >&2; exit 1; }
status=0
report=$(lintian "$deb" 2>&1) || status=$?
report=$(grep -v 'running with root privileges' <<<"$report" || true)
if [ -n "$report" ] || [ $status -ne 0 ]; then
  echo "$report"
  echo "FAIL: lintian on $(basename "$deb") (status $status)" >&2
  exit 1
fi
echo "lintian: $(basename "$deb") is clean"
