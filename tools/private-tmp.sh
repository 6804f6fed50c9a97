#!/bin/sh
# Runs a command with a /tmp of its own, so that a clock started by a test never touches the
# machine's festival cache file /tmp/zorviclock_calendar. The command keeps this process
# (signals sent to it reach the command). What it needs from the real /tmp is bound into the
# new one at the same paths: its working folder (the toolkit turns relative file names into
# absolute ones), an X authority file such as xvfb-run makes, the session bus socket and the
# runtime folder. X sockets are found in the abstract namespace and need nothing.
if [ "$(id -u)" -eq 0 ]; then
    namespace="--mount --propagation private"
else
    namespace="--map-root-user --mount --propagation private"
fi
exec unshare $namespace -- sh -c '
    here=$(pwd -P)
    bus=${DBUS_SESSION_BUS_ADDRESS#unix:path=}
    bus=${bus%%,*}
    stash=$(mktemp -d /dev/shm/zorvi-tmp.XXXXXX) || exit 125
    mount --bind /tmp "$stash" && mount -t tmpfs zorvi-tmp /tmp || exit 125
    for item in "$here" "$XAUTHORITY" "$bus" "$XDG_RUNTIME_DIR"; do
        case "$item" in
        /tmp/?*) ;;
        *) continue ;;
        esac
        old=$stash/${item#/tmp/}
        [ -e "$old" ] || continue
        mkdir -p "$(dirname "$item")"
        if [ -d "$old" ]; then mkdir -p "$item"; else : >"$item"; fi
        mount --bind "$old" "$item" || exit 125
    done
    umount -l "$stash" && rmdir "$stash"
    cd "$here" || exit 125
    exec "$@"' sh "$@"
