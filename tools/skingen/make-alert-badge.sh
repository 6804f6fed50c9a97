#!/bin/sh
# Remakes data/icons/Dialog_Exclamatory_Mark.gif, the about box's badge. Qt writes no GIF, so
# the generator draws the badge as a PNG with one-bit alpha and ImageMagick converts it once;
# the GIF is kept in the source tree and the build only copies it.
# Usage: tools/skingen/make-alert-badge.sh path/to/zorviclock-skingen
set -eu
generator=${1:?usage: $0 path/to/zorviclock-skingen}
here=$(cd "$(dirname "$0")" && pwd)
target="$here/../../data/icons/Dialog_Exclamatory_Mark.gif"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
QT_QPA_PLATFORM=offscreen "$generator" --badge "$scratch/badge.png"
# -strip keeps dates and comments out, so the same drawing gives the same bytes.
convert "$scratch/badge.png" -strip "$target"
echo "wrote $target"
