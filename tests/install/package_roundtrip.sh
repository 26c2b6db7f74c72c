#!/usr/bin/env bash
# The package on a throwaway machine, as root: lintian, then install it with apt, run the game
# from the menu's path, remove it and check that every file it brought is gone.
#   package_roundtrip.sh build/flonk_<version>_<arch>.deb
set -euo pipefail
deb=$(realpath "$1")
apt=(apt-get -o DPkg::Lock::Timeout=600 -y -qq)
export DEBIAN_FRONTEND=noninteractive
bash "$(dirname "$0")/lintian_clean.sh" "$deb"

"${apt[@]}" install "$deb" >/dev/null
files=$(dpkg-query -L flonk)
# The menu starts games from /usr/games, which a root shell may not have on its PATH.
version=$(PATH=$PATH:/usr/games flonk --version)
echo "installed: $(command -v flonk || echo /usr/games/flonk) says '$version'"
"${apt[@]}" remove flonk >/dev/null

left=0
while IFS= read -r path; do
  if [ -e "$path" ] && [ ! -d "$path" ]; then
    echo "FAIL: left behind: $path" >&2
    left=1
  fi
done <<<"$files"
if dpkg-query -W -f='${db:Status-Status}' flonk 2>/dev/null | grep -qv not-installed; then
  echo "FAIL: dpkg still knows the package: $(dpkg-query -W -f='${db:Status-Status}' flonk)" >&2
  left=1
fi
[ $left -eq 0 ] && echo "removed: all $(grep -c . <<<"$files") paths of the package are gone"
exit $left
