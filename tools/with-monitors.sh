#!/bin/sh
# Runs a command on an X server of its own with a window manager beside it (with-wm.sh), on
# which xrandr can split the screen into monitors. Xvfb accepts a monitor split but keeps
# reporting its one monitor, so this takes the X server with its dummy video driver. Exits
# with 77 (skipped) where that server is missing or may not be started.
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v Xorg >/dev/null 2>&1; then
    echo "no Xorg with the dummy video driver: skipped"
    exit 77
fi
work=$(mktemp -d)
mkdir "$work/conf.d"
cat >"$work/xorg.conf" <<'CONF'
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 64000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 1600 1200
    EndSubSection
EndSection
Section "ServerFlags"
    Option "AutoAddDevices" "false"
EndSection
CONF
# The server picks a free display and writes its number.
Xorg -displayfd 3 -config "$work/xorg.conf" -configdir "$work/conf.d" -noreset -nolisten tcp \
    -logfile "$work/xorg.log" 3>"$work/display" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    kill -0 $server 2>/dev/null || break
    sleep 0.2
done
if [ ! -s "$work/display" ]; then
    echo "Xorg with the dummy video driver did not start: skipped"
    grep -E '^\[.*\] \(EE\)' "$work/xorg.log" 2>/dev/null | head -5
    kill $server 2>/dev/null
    wait $server 2>/dev/null
    rm -rf "$work"
    exit 77
fi
DISPLAY=:$(head -1 "$work/display")
QT_QPA_PLATFORM=xcb
export DISPLAY QT_QPA_PLATFORM
"$here/with-wm.sh" "$@"
status=$?
kill $server 2>/dev/null
wait $server 2>/dev/null
rm -rf "$work"
exit $status
