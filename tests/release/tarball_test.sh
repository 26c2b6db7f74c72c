#!/usr/bin/env bash
# A Linux tarball as a player gets it: its game asks the system for glibc's libraries alone, at
# no symbol version above 2.34, and is for the processor its name says; install.sh puts a valid
# menu entry starting this folder's game, and --remove takes everything away again; and in ROOT,
# a minimal Debian with no SDL2, no libpng and no sound (tools/minimal_root.sh), the game from
# the unpacked folder opens its window on this machine's Xvfb, shows the title picture of
# NATIVE_GAME pixel for pixel, saves an F12 picture, takes Esc and the arrows, and ends with
# status 0 on the close request; the ARM one there under the root's qemu-user. Without ROOT the
# last part is skipped and said to be (status 77), never passed.
#   tests/release/tarball_test.sh TARBALL ROOT NATIVE_GAME
set -u
tarball=$(realpath "${1:?usage: tarball_test.sh TARBALL ROOT NATIVE_GAME}")
root=$(realpath -m "${2:?}")
native=$(realpath "${3:?}")
source "$(dirname "$0")/../window/desktop_lib.sh"
id=io.github.flonkzurquapp.flonk
name=$(basename "$tarball" .tar.gz)
folder=${name%-linux-*}

echo "-- $name: what the game asks of the system"
# A folder with a space, as a player's Downloads may be, for install.sh.
mkdir -p "$work/un packed"
tar -xzf "$tarball" -C "$work/un packed" || fail "cannot unpack $tarball"
game=$work/un\ packed/$folder/flonk
[ "$(ls "$work/un packed")" = "$folder" ] || fail "the tarball holds $(ls "$work/un packed"), not $folder/"
case $name in
  *-x86_64) processor="x86-64" objdump=objdump emulator=() ;;
  *-arm64) processor="ARM aarch64" objdump=aarch64-linux-gnu-objdump emulator=(/usr/bin/qemu-aarch64-static) ;;
  *) fail "no processor in the name $name"; end_test ;;
esac
described=$(file -b "$game")
echo "$described"
[[ $described == *"$processor"* ]] || fail "file says: $described"
needed=$(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "NEEDED: $(echo $needed)"
for library in $needed; do
  case $library in
    libc.so.6 | libm.so.6 | libdl.so.2 | libpthread.so.0 | librt.so.1 | ld-linux-*.so.*) ;;
    *) fail "the game needs $library, which is not glibc's" ;;
  esac
done
newest=$("$objdump" -T "$game" | grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -n1)
echo "newest glibc symbol version: $newest"
[ "$(printf '%s\n' "$newest" GLIBC_2.34 | sort -V | tail -n1)" = GLIBC_2.34 ] ||
  fail "the game asks for $newest: $("$objdump" -T "$game" | grep -E 'GLIBC_2\.(3[5-9]|[4-9])')"
for file in README.txt NEWS.txt flonk.6 install.sh $id.desktop $id.metainfo.xml icons/256x256.png \
  licences/SDL2.txt licences/libpng.txt licences/zlib.txt licences/libstdc++-and-libgcc.txt; do
  [ -s "$work/un packed/$folder/$file" ] || fail "the folder lacks $file"
done

echo "-- $name: install.sh and install.sh --remove"
home=$work/home
mkdir -p "$home"
HOME=$home XDG_DATA_HOME="" "$work/un packed/$folder/install.sh" >/dev/null || fail "install.sh failed"
entry=$home/.local/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "install.sh's entry is not valid"
grep -qxF "Exec=\"$game\"" "$entry" || fail "the entry starts $(grep ^Exec= "$entry"), not $game"
[ -f "$home/.local/share/icons/hicolor/48x48/apps/$id.png" ] || fail "install.sh put no icon"
HOME=$home "$work/un packed/$folder/install.sh" --remove >/dev/null || fail "install.sh --remove failed"
left=$(find "$home" -type f)
[ -z "$left" ] || fail "install.sh --remove left $left"

echo "-- $name: played in a minimal Debian without SDL2, libpng or sound"
if [ ! -f "$root/.made" ]; then
  echo "SKIP: no minimal root in $root (tools/minimal_root.sh makes it from Debian's mirror):" \
    "$name was not played where nothing else is installed"
  [ "$failures" -eq 0 ] && exit 77
  end_test
fi
inside=/tmp/tarball-test
rm -rf "$root$inside"
mkdir -p "$root$inside/pictures"
tar -xzf "$tarball" -C "$root$inside"
start_x
# The root's own environment, the display aside: its X server is reached through the abstract
# socket, which the root shares with this machine.
in_root=(env -i DISPLAY="$DISPLAY" HOME=/root PATH=/usr/bin:/bin XDG_PICTURES_DIR="$inside/pictures"
  "$(command -v chroot)" "$root" "${emulator[@]}" "$inside/$folder/flonk")
same_title_as_native "the tarball's game" env SDL_AUDIODRIVER=dummy "$native" -- "${in_root[@]}"
if [ -n "$game_pid" ]; then
  xdotool key F12
  said() { [ -s "$work/stderr" ] && [ -z "$(tail -c1 "$work/stderr")" ]; }
  wait_for "$patience" said || fail "F12 said nothing"
  shots=("$root$inside"/pictures/flonk-*.png)
  [ ${#shots[@]} -eq 1 ] && [ -f "${shots[0]}" ] || fail "F12 wrote: $(ls "$root$inside/pictures")"
  [ -f "${shots[0]}" ] && [ "$(identify -format '%wx%h' "${shots[0]}")" = 1280x800 ] ||
    fail "the F12 picture is not 1280x800"
  [ "$(cat "$work/stderr")" = "flonk: screenshot saved to $inside/pictures/$(basename "${shots[0]}")" ] ||
    fail "stderr after F12: $(cat "$work/stderr")"
  # What the game says after this is to be nothing, as close_and_expect_clean_end checks.
  : >"$work/stderr"
  title_to_game_at_level_9
  expect_arrow_moves Right
  expect_arrow_moves Down
  close_and_expect_clean_end "the tarball's game in the minimal root"
fi
rm -rf "${root:?}$inside"
end_test
