#!/bin/bash
# Takes a picture of the clock's popup menu with its settings submenu open, in a language, on a
# virtual X server with openbox; with "about" after the locale, the about box in its place; with
# "skins", the skin submenu open with two skins in the user's skins folder, one of them unusable,
# and the pointer on that one, so that its tooltip tells why.
#
#   tools/make-menu-picture.sh OUT.png [LOCALE [about|skins]]     (default zh_CN.UTF-8)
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

if [ "${3:-}" = skins ]; then
    export XDG_DATA_HOME=$work/data XDG_DATA_DIRS=$work/nowhere
    skins=$XDG_DATA_HOME/zorviclock/skins
    "$top/build/tools/skingen/zorviclock-skingen" --new-skin "$skins/meadow" --from flower >/dev/null
    printf '[skin]\nname=Meadow\nname[zh_CN]=草地\nname[zh_TW]=草地\nauthor=A. Maker\n' \
        >"$skins/meadow/skin.ini"
    "$top/build/tools/skingen/zorviclock-skingen" --new-skin "$skins/unfinished" >/dev/null
    rm "$skins/unfinished/skin_m.png"
fi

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
    # Skin, size, mode, reminders, export, settings, about.
    xdotool key Down Down Down Down Down Down Down Return
elif [ "${3:-}" = skins ]; then
    xdotool key Down Right
    sleep 1
    # The skin submenu: six shipped skins, a separator, then the skins folder's in the order of
    # their folder names; the pointer rests on the second of those, the unusable one.
    sub=$(xdotool search --onlyvisible --class zorviclock | grep -v -e "^$window\$" -e "^$menu\$" |
        head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$sub" | sed 's/^/S_/')"
    xdotool mousemove "$((S_X + S_WIDTH / 2))" "$((S_Y + S_HEIGHT * ${ZORVI_MENU_ROW:-9} / 11))"
    sleep 2
else
    # Skin, size, mode, reminders, export, settings.
    xdotool key Down Down Down Down Down Down Right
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
