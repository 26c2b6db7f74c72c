#!/usr/bin/env bash
# The version is said once, in CMakeLists.txt's project(); the package's changelog and the
# release notes name it in their latest entry. Prints the version, or fails naming the file that
# says another.
#   tools/check_version.sh
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(flonk VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "CMakeLists.txt: no project(flonk VERSION ...)" >&2; exit 1; }
# The first line of each: "flonk (1.2.3) unstable; ..." and "1.2.3 (1 January 2027)".
changelog=$(sed -n '1s/^flonk (\([^)]*\)).*/\1/p' dist/changelog)
news=$(grep -m1 -o '^[0-9][0-9.]* ' NEWS | tr -d ' ' || true)
status=0
for said in "dist/changelog:$changelog" "NEWS:$news"; do
  if [ "${said#*:}" != "$version" ]; then
    echo "${said%%:*} names version '${said#*:}' last, CMakeLists.txt $version" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "$version"
exit $status
