#!/bin/sh
# Runs a command on the current X display with a compositing manager (xcompmgr) beside it, as
# a desktop with window transparency has. Exits with 77 (skipped) where xcompmgr is missing.
if ! command -v xcompmgr >/dev/null 2>&1; then
    echo "no xcompmgr: skipped"
    exit 77
fi
# The manager paints the desktop from the root window's pixmap, grey where there is none: a black
# one keeps the server's black background (ImageMagick's display exits with 1 after setting it).
display -size 8x8 -window root xc:black >/dev/null 2>&1
xcompmgr >/dev/null 2>&1 &
compositor=$!
# The manager owns the compositing selection a moment after it starts.
sleep 0.5
"$@"
status=$?
kill $compositor 2>/dev/null
wait $compositor 2>/dev/null
exit $status
