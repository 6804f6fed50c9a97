#!/bin/bash
# Pictures of the clock's soft edges on a black desktop: one skin at device pixel ratios 1 and 2,
# on a plain X server (one-bit window shape) and with a compositing manager (xcompmgr: the
# window has an alpha channel), each beside a part of its rim enlarged.
#
#   tools/make-edge-pictures.sh SKIN OUT.png       (e.g. modern docs/edges-modern.png)
#
# Needs a built tree (tools/setup.sh), faketime, xcompmgr and ImageMagick.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
run=$top/build/run
skin=${1:?usage: make-edge-pictures.sh SKIN OUT.png}
out=$(realpath -m "${2:?usage: make-edge-pictures.sh SKIN OUT.png}")
moment="2026-09-25 10:08:30"
for tool in faketime xcompmgr montage; do
    command -v "$tool" >/dev/null || {
        echo "make-edge-pictures: $tool is missing" >&2
        exit 2
    }
done

# shellcheck source=tools/picture-desktop.sh
source "$top/tools/picture-desktop.sh"
picture_desktop "$run" 1400x1000
# A compositing manager paints the desktop from the root window's pixmap: a black one, as the
# background (ImageMagick's display exits with 1 once it has set it).
display -size 8x8 -window root xc:black >/dev/null 2>&1 || true
xsetroot -solid black

int32() {
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) \
        $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}
text128() { printf '%s' "$1"; head -c $((128 - ${#1})) /dev/zero; }
{
    text128 "skin/$skin"
    text128 "$work/sound"
    # size chime calMode sticky homeX homeY monthPage autoHide hideEdge saved plain volume
    for v in 1 0 0 1 40 40 0 0 0 0 0 8; do int32 "$v"; done
} >"$work/base.conf"

tiles=()
n=0
for compositor in 0 1; do
    manager=
    if [ "$compositor" = 1 ]; then
        xcompmgr >/dev/null 2>&1 &
        manager=$!
        sleep 1
    fi
    for scale in 1 2; do
        n=$((n + 1))
        cp "$work/base.conf" "$work/shot.conf"
        rm -f "$work/clock.ini"
        (cd "$work" && QT_SCALE_FACTOR=$scale FAKETIME_DONT_FAKE_MONOTONIC=1 exec faketime \
            -f "@$moment" "$run/zorviclock" shot.conf >/dev/null 2>&1) &
        sleep 2.5
        window=$(xdotool search --onlyvisible --name '^zorviclock$' | head -n 1)
        eval "$(xdotool getwindowgeometry --shell "$window")"
        depth=$(xwininfo -id "$window" | awk '/Depth:/ { print $2 }')
        import -window root -crop "$((WIDTH + 24))x$((HEIGHT + 24))+$((X - 12))+$((Y - 12))" \
            +repage "$work/whole-$n.png"
        # The rim at ten o'clock and a half, 48 logical pixels square, enlarged to 384.
        convert "$work/whole-$n.png" -crop "$((48 * scale))x$((48 * scale))+$((12 + 14 * scale))+$((12 + 14 * scale))" \
            +repage -scale 384x384 "$work/zoom-$n.png"
        label="ratio $scale, $([ "$compositor" = 1 ] && echo xcompmgr || echo no compositor), window $depth bits"
        convert "$work/whole-$n.png" -resize 384x384 "$work/small-$n.png"
        montage -label "$label" "$work/small-$n.png" -label "rim enlarged" "$work/zoom-$n.png" \
            -tile 2x -geometry +4+4 -background '#202020' -fill '#e0e0e0' "$work/tile-$n.png"
        tiles+=("$work/tile-$n.png")
        pid=$(xdotool getwindowpid "$window")
        kill "$pid"
        while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
    done
    if [ -n "$manager" ]; then
        kill "$manager"
        wait "$manager" 2>/dev/null || true
        sleep 0.5
    fi
done
montage "${tiles[@]}" -tile 2x -geometry +8+8 -background '#202020' "$out"
echo "$out"
