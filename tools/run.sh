#!/bin/bash
# Sets up and builds the clock, then runs it from its runnable folder. Arguments go to the
# clock (for example a configuration file). Without a display it runs on a virtual X server
# with a window manager and writes a screenshot beside the clock.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
ZORVI_TARGET=runnable "$top/tools/setup.sh"
cd "$top/build/run"

# The clock keeps its festival cache in the session's runtime folder; a shell without a login
# session (a fresh machine as root) has none, so give it a private one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
fi

if [ -n "${DISPLAY:-}" ]; then
    exec ./zorviclock "$@"
fi

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
cleanup() {
    kill "${clock:-}" "${wm:-}" "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
./zorviclock "$@" &
clock=$!
sleep 4
import -window root "$top/build/run/screenshot.png"
echo "Clock running on virtual display $display; screenshot: $top/build/run/screenshot.png"
echo "Press Ctrl-C to stop."
wait "$clock"
