#!/bin/sh
# Runs a command with a /tmp of its own, so that a clock started by a test never touches the
# machine's festival cache file /tmp/zorviclock_calendar. The command keeps this process
# (signals sent to it reach the command) and its working folder; paths under the real /tmp
# are out of its sight, so hand it paths relative to its working folder.
if [ "$(id -u)" -eq 0 ]; then
    namespace="--mount --propagation private"
else
    namespace="--map-root-user --mount --propagation private"
fi
# X and D-Bus sockets are found in the abstract namespace, not under /tmp. What the command
# needs from the real /tmp comes along: its working folder (bound back at its own path, since
# the toolkit turns relative file names into absolute ones) and an X authority file such as
# xvfb-run makes.
exec unshare $namespace -- sh -c '
    exec 4<.
    [ -n "$XAUTHORITY" ] && [ -r "$XAUTHORITY" ] && exec 3<"$XAUTHORITY"
    mount -t tmpfs zorvi-tmp /tmp || exit 125
    here=$(pwd -P)
    case "$here" in
    /tmp/*) mkdir -p "$here" && mount --no-canonicalize --bind /proc/self/fd/4 "$here" && cd "$here" || exit 125 ;;
    esac
    if [ -n "$XAUTHORITY" ] && [ ! -e "$XAUTHORITY" ] && { true <&3; } 2>/dev/null; then
        mkdir -p "$(dirname "$XAUTHORITY")" && cat <&3 >"$XAUTHORITY"
    fi
    exec 3<&- 4<&-
    exec "$@"' sh "$@"
