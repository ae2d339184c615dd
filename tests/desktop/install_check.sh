#!/usr/bin/env bash
# `cmake --install` into a fresh folder puts the game in a desktop's menu: the program, its files, a menu entry that
# starts it and its icon; the installed program then runs from another folder.
# Usage: install_check.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/wordsearch.desktop"
icon="$prefix/share/icons/hicolor/512x512/apps/wordsearch.png"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Word Search' 'Exec=wordsearch' 'Icon=wordsearch'; do
  grep -qxF "$line" "$entry" || { echo "menu entry lacks: $line"; exit 1; }
done
[ "$(head -c 4 "$icon" | tail -c 3)" = "PNG" ] || { echo "no icon picture at $icon"; exit 1; }
(cd / && "$prefix/bin/wordsearch" --headless --seconds 1 --data-dir "$prefix/data" >/dev/null 2>&1) ||
  { echo "the installed program did not run"; exit 1; }
echo "install: program, files, menu entry and icon in place"
