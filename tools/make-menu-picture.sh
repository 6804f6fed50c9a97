#!/bin/bash
# Takes a picture of the clock's popup menu with its settings submenu open, in a language, on a
# virtual X server with openbox; with "about" after the locale, the about box in its place.
#
#   tools/make-menu-picture.sh OUT.png [LOCALE [about]]     (default zh_CN.UTF-8)
#
# Needs a built tree (tools/setup.sh), xdotool and ImageMagick.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
run=$top/build/run
out=$(realpath -m "${1:?usage: make-menu-picture.sh OUT.png [LOCALE]}")
export LANG=${2:-zh_CN.UTF-8}
unset LANGUAGE LC_ALL LC_MESSAGES

# shellcheck source=tools/picture-desktop.sh
source "$top/tools/picture-desktop.sh"
picture_desktop "$run" 800x600

(cd "$work" && exec "$run/zorviclock" clock.conf >/dev/null 2>&1) &
sleep 2
window=$(xdotool search --onlyvisible --name '^zorviclock$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
# Right-click the middle of the clock, then walk down to the settings entry (the fourth) with
# the keys and open its submenu.
xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))" click 3
sleep 1
menu=$(xdotool search --onlyvisible --class zorviclock | grep -v "^$window\$" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/M_/')"
xdotool mousemove 5 595
if [ "${3:-}" = about ]; then
    # Skin, size, mode, settings, about.
    xdotool key Down Down Down Down Down Return
else
    xdotool key Down Down Down Down Right
fi
sleep 1
if [ "${3:-}" = about ]; then
    # The box alone, with its frame.
    import -frame -window "$(xdotool getactivewindow)" "$work/screen.png"
    convert "$work/screen.png" -bordercolor '#4f6d7a' -border 10 "$out"
else
    import -window root "$work/screen.png"
    # The clock, the menu and the submenu are all that is not background.
    convert "$work/screen.png" -trim +repage -bordercolor '#4f6d7a' -border 10 "$out"
fi
pid=$(xdotool getwindowpid "$window")
kill "$pid" 2>/dev/null || true
# The clock saves its settings on the way out, into the folder about to be removed.
while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
echo "$out"
