#!/bin/bash
# Takes pictures of the running clock on a virtual X server: every skin's face, month page
# and day page, at chosen size codes, at a fixed moment, and puts them together into one
# contact sheet. Used for the README's picture and for looking at the skins.
#
#   tools/make-pictures.sh OUT.png [SIZE...]     (default size code 2)
#
# ZORVI_PICTURE_SCALE=2 takes them on a screen with that device pixel ratio (QT_SCALE_FACTOR),
# ZORVI_PICTURE_SKINS="flower" only those skins, ZORVI_PICTURE_VIEWS="day" only those of the
# views "face", "month" and "day", ZORVI_PICTURE_TIME another moment, ZORVI_PICTURE_PLAIN=1 with
# "Outline follows the hands" off (the window's shape is the face alone),
# ZORVI_PICTURE_LANG=en_US.UTF-8 (or zh_TW.UTF-8, zh_CN.UTF-8) the clock's language; without
# it the clock takes the language of the caller's own LANGUAGE, LC_ALL, LC_MESSAGES and LANG;
# ZORVI_PICTURE_REMINDERS=FILE puts that reminders file beside the settings.
#
# Needs a built tree (tools/setup.sh), and faketime and x11-xserver-utils, which it installs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
run=$top/build/run
out=$(realpath -m "${1:?usage: make-pictures.sh OUT.png [SIZE...]}")
shift
sizes=("${@:-2}")
moment=${ZORVI_PICTURE_TIME:-2026-09-25 10:08:30}
export QT_SCALE_FACTOR=${ZORVI_PICTURE_SCALE:-1}
read -r -a skins <<<"${ZORVI_PICTURE_SKINS:-flower diner modern square color skeleton}"
plain=${ZORVI_PICTURE_PLAIN:-0}
read -r -a views <<<"${ZORVI_PICTURE_VIEWS:-face month day}"
if [ -n "${ZORVI_PICTURE_LANG:-}" ]; then
    export LANG=$ZORVI_PICTURE_LANG
    unset LANGUAGE LC_ALL LC_MESSAGES
fi

for tool in faketime xsetroot; do
    command -v "$tool" >/dev/null || {
        apt-get install -y -qq faketime x11-xserver-utils >/dev/null
        break
    }
done

# shellcheck source=tools/picture-desktop.sh
source "$top/tools/picture-desktop.sh"
picture_desktop "$run" 1600x1200
if [ -n "${ZORVI_PICTURE_REMINDERS:-}" ]; then
    cp "$ZORVI_PICTURE_REMINDERS" "$work/reminders.txt"
fi

# One settings record: skin, sound folder, then twelve little-endian 32-bit numbers.
int32() {
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) \
        $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}
text128() { printf '%s' "$1"; head -c $((128 - ${#1})) /dev/zero; }
write_conf() { # file skin size calMode monthPage
    {
        text128 "$2"
        text128 "$work/sound"
        # size chime calMode sticky homeX homeY monthPage autoHide hideEdge saved plain volume
        for v in "$3" 0 "$4" 1 40 40 "$5" 0 0 0 "$plain" 8; do int32 "$v"; done
    } >"$1"
}

shots=()
n=0
for size in "${sizes[@]}"; do
    for skin in "${skins[@]}"; do
        for view in "${views[@]}"; do
            # calMode and monthPage of the settings record
            case $view in
            face) set -- 0 0 ;;
            month) set -- 1 1 ;;
            day) set -- 1 0 ;;
            *) echo "unknown view $view" >&2 && exit 2 ;;
            esac
            n=$((n + 1))
            write_conf "$work/shot.conf" "skin/$skin" "$size" "$1" "$2"
            (cd "$work" && FAKETIME_DONT_FAKE_MONOTONIC=1 exec faketime -f "@$moment" \
                "$run/zorviclock" shot.conf >/dev/null 2>&1) &
            sleep 2
            window=$(xdotool search --onlyvisible --name '^zorviclock$' | head -n 1)
            eval "$(xdotool getwindowgeometry --shell "$window")"
            import -window root -crop "$((WIDTH + 20))x$((HEIGHT + 20))+$((X - 10))+$((Y - 10))" \
                +repage "$work/shot-$n.png"
            pid=$(xdotool getwindowpid "$window")
            kill "$pid"
            # The clock saves its settings on the way out: over the next shot's, if not awaited.
            while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
            shots+=("$work/shot-$n.png")
        done
    done
done
montage "${shots[@]}" -tile "$((${#shots[@]} < 6 ? ${#shots[@]} : 6))x" -geometry +6+6 -background '#4f6d7a' "$out"
echo "$out"
