#!/bin/bash
# Takes a picture of the reminders dialog with three sample reminders in each of the clock's
# languages, side by side, on a virtual X server with openbox; with "form" after the output,
# the form of the first reminder instead.
#
#   tools/make-reminders-picture.sh OUT.png [form]
#
# ZORVI_PICTURE_SCALE=2 takes them with that device pixel ratio (QT_SCALE_FACTOR).
# Needs a built tree (the target zorvi-reminders-preview), xdotool and ImageMagick.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
run=$top/build/run
preview=$top/build/tools/reminderpreview/zorvi-reminders-preview
out=$(realpath -m "${1:?usage: make-reminders-picture.sh OUT.png [form]}")
mode=${2:-}
export QT_SCALE_FACTOR=${ZORVI_PICTURE_SCALE:-1}

# shellcheck source=tools/picture-desktop.sh
source "$top/tools/picture-desktop.sh"
picture_desktop "$run" 1600x1200

cat >"$work/reminders.txt" <<'LIST'
# 家里的日子
lunar 08-03 since=1946 ahead=7 奶奶生日
yearly 10-01 since=2001 ahead=3 结婚纪念日
once 2027-05-01 ahead=1 搬新家
LIST

shots=()
for tag in zh-CN zh-TW en; do
    "$preview" "$tag" "$work/reminders.txt" 2026-09-25 ${mode:+"$mode"} >/dev/null 2>&1 &
    pid=$!
    # The form opens half a second after the dialog.
    if [ "$mode" = form ]; then sleep 3; else sleep 2; fi
    import -frame -window "$(xdotool getactivewindow)" "$work/shot-$tag.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    shots+=("$work/shot-$tag.png")
done
montage "${shots[@]}" -tile "${#shots[@]}x" -geometry +12+12 -background '#4f6d7a' "$out"
echo "$out"
