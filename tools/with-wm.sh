#!/bin/sh
# Runs a command on the current X display with a small window manager beside it, as a
# desktop would have: without one no window is ever active.
openbox >/dev/null 2>&1 &
wm=$!
# Give the window manager a moment to take the display.
for _ in 1 2 3 4 5 6 7 8 9 10; do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.2
done
# The check appears a moment before the manager handles new windows.
sleep 0.5
"$@"
status=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
exit $status
