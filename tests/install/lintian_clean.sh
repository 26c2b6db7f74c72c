#!/usr/bin/env bash
# lintian on a package: errors fail; the warnings and notes that remain are printed for the log.
# Installs lintian when it is missing (CI's machine is a throwaway one, run as root).
#   lintian_clean.sh path/to/package.deb
set -euo pipefail
deb=$1
[ -f "$deb" ] || { echo "FAIL: no package at $deb" >&2; exit 1; }
if ! command -v lintian >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq install \
    --no-install-recommends lintian >/dev/null
fi
report=$(lintian --display-info "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$report" ] || echo "$report"
if grep -q '^E:' <<<"$report"; then
  echo "FAIL: lintian reports errors" >&2
  exit 1
fi
