#!/bin/sh
# Puts the game of this folder into the desktop's menu for you alone: its entry, its icons and
# its description under ~/.local/share (or $XDG_DATA_HOME), the entry starting the game where
# this folder is. Move the folder and run it again; nothing else is changed.
#   ./install.sh            put it in the menu
#   ./install.sh --remove   take it out again
set -eu
id=io.github.flonkzurquapp.flonk
here=$(cd "$(dirname "$0")" && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}
sizes="16 24 32 48 64 128 256"

case ${1:-} in
  --remove)
    rm -f "$data/applications/$id.desktop" "$data/metainfo/$id.metainfo.xml" \
      "$data/man/man6/flonk.6"
    for size in $sizes; do rm -f "$data/icons/hicolor/${size}x$size/apps/$id.png"; done
    echo "Flonk zur Quapp is out of the menu; this folder is left as it is."
    ;;
  "")
    case $here in
      *"
"*) echo "install.sh: the folder's path holds a line break, which a menu entry cannot" >&2; exit 1 ;;
    esac
    # The path as one argument of the entry's Exec: in double quotes, with " ` $ and \ behind a
    # backslash, every backslash then doubled as in any value of the file, and % doubled.
    exec_path=$(printf '%s/flonk' "$here" |
      sed -e 's/\\/\\\\\\\\/g' -e 's/["`$]/\\\\&/g' -e 's/%/%%/g')
    mkdir -p "$data/applications" "$data/metainfo" "$data/man/man6"
    sed "s|^Exec=.*|Exec=\"$(printf '%s' "$exec_path" | sed 's/[|&\\]/\\&/g')\"|" \
      "$here/$id.desktop" >"$data/applications/$id.desktop.new"
    mv "$data/applications/$id.desktop.new" "$data/applications/$id.desktop"
    cp "$here/$id.metainfo.xml" "$data/metainfo/"
    cp "$here/flonk.6" "$data/man/man6/"
    for size in $sizes; do
      mkdir -p "$data/icons/hicolor/${size}x$size/apps"
      cp "$here/icons/${size}x$size.png" "$data/icons/hicolor/${size}x$size/apps/$id.png"
    done
    echo "Flonk zur Quapp is in the menu, started from $here."
    ;;
  *)
    echo "usage: ./install.sh [--remove]" >&2
    exit 2
    ;;
esac
