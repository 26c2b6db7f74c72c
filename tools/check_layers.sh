#!/usr/bin/env bash
# Fails on an #include that goes against the layering of src/, naming the file and the line:
#   app -> frontend -> game -> pictures -> screen,   host/<name> -> host -> screen.
# Only app picks a concrete host; SDL, X11, Windows and the browser are named only in their own
# hosts, libpng only in what the hosts share.
#   tools/check_layers.sh [source folder, default src]
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:-src}

# The folders each folder may include from, besides itself.
allowed() {
  case $1 in
    screen) echo "" ;;
    pictures) echo "screen" ;;
    game) echo "pictures screen" ;;
    frontend) echo "game pictures screen" ;;
    host) echo "screen" ;;
    host/*) echo "host screen" ;;
    app) echo "frontend game pictures screen host host/sdl host/web" ;;
    *) echo "?" ;;
  esac
}

# System headers that belong to one folder alone.
owner_of_system_header() {
  case $1 in
    SDL*) echo "host/sdl" ;;
    emscripten*) echo "host/web" ;;
    # The X11 handler and the Windows parts of the SDL host, each in a file of its own there.
    X11/*) echo "host/sdl" ;;
    windows.h | shlobj.h | io.h) echo "host/sdl" ;;
    # PNG files are written and read only by what every host shares.
    png.h) echo "host" ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r file; do
  folder=$(dirname "${file#"$root"/}")
  permitted=$(allowed "$folder")
  if [ "$permitted" = "?" ]; then
    echo "$file: folder $folder has no place in the layering" >&2
    status=1
    continue
  fi
  line_number=0
  while IFS= read -r line; do
    line_number=$((line_number + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\">]+) ]] || continue
    header=${BASH_REMATCH[2]}
    if [ "${BASH_REMATCH[1]}" = "<" ]; then
      owner=$(owner_of_system_header "$header")
      if [ -n "$owner" ] && [ "$owner" != "$folder" ]; then
        echo "$file:$line_number: <$header> belongs to src/$owner only" >&2
        status=1
      fi
      continue
    fi
    target=$(dirname "$header")
    [ "$target" = "$folder" ] && continue
    if [ "$target" = "." ] || [[ " $permitted " != *" $target "* ]]; then
      echo "$file:$line_number: src/$folder may not include \"$header\"" >&2
      status=1
    fi
  done <"$file"
done < <(find "$root" -name '*.h' -o -name '*.cpp' | sort)
[ $status -eq 0 ] && echo "layering: every include goes downwards"
exit $status
