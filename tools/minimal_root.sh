#!/usr/bin/env bash
# Makes ROOT once: a minimal Debian of the suite this machine runs, for ARCH (amd64 or arm64),
# with the X11 client libraries and nothing else a game would bring, to play the tarball's game
# in where no SDL2, libpng or C++ runtime is. The packages come from the mirror of the system's
# own apt sources; an arm64 root is unpacked without running its packages' scripts, which would
# need qemu registered with the kernel for every program they start; qemu-user is copied in.
#   tools/minimal_root.sh ROOT amd64|arm64
set -euo pipefail
root=$(realpath -m "${1:?usage: minimal_root.sh ROOT amd64|arm64}")
arch=${2:?}
[ -f "$root/.made" ] && exit 0
. /etc/os-release
uri=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
  awk -v suite="$VERSION_CODENAME" '$2 == suite { print $1; exit }')
[ -n "$uri" ] || { echo "no apt source for $VERSION_CODENAME" >&2; exit 1; }
# What SDL's X11 video opens at run time, and the extensions it uses where they are.
x11=libx11-6,libxext6,libxcursor1,libxi6,libxrandr2,libxfixes3,libxinerama1,libxss1,libxkbcommon0
rm -rf "$root"
mkdir -p "$(dirname "$root")"
if [ "$arch" = "$(dpkg --print-architecture)" ]; then
  debootstrap --variant=minbase --include="$x11" "$VERSION_CODENAME" "$root" "$uri" >"$root.log" 2>&1 ||
    { tail -n 20 "$root.log" >&2; exit 1; }
else
  debootstrap --arch="$arch" --foreign --variant=minbase --include="$x11" "$VERSION_CODENAME" \
    "$root" "$uri" >"$root.log" 2>&1 || { tail -n 20 "$root.log" >&2; exit 1; }
  # The first stage unpacked only the essential packages; the rest waits in apt's cache.
  for deb in "$root"/var/cache/apt/archives/*.deb; do dpkg-deb -x "$deb" "$root"; done
  # Its programs run under qemu-user started inside the root: chroot ROOT /usr/bin/qemu-...
  cp "/usr/bin/qemu-$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_CPU 2>/dev/null)-static" "$root/usr/bin/"
fi
touch "$root/.made"
