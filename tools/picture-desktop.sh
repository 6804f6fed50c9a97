# Sourced by the picture scripts. picture_desktop RUN_FOLDER WIDTHxHEIGHT makes a scratch
# working folder for the clock ($work) with links to the built data and a runtime folder of
# its own for the festival cache, so that the day pages show their texts also where the shell
# has no session, and starts a virtual X server of that size with a window manager on a plain
# background ($DISPLAY). Everything goes when the script ends.
picture_desktop() {
    local run=$1 size=$2 item
    work=$(mktemp -d)
    trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
    for item in skin clock.i18n clock.zh_TW.i18n clock.en.i18n data.tgz data-en.tgz \
        data-zh_Hant.tgz data-zh_TW.tgz data-zh_HK.tgz icons sound; do
        ln -s "$run/$item" "$work/$item"
    done
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime

    export DISPLAY=:$((70 + RANDOM % 19))
    Xvfb "$DISPLAY" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    sleep 1
    openbox >/dev/null 2>&1 &
    sleep 1
    xsetroot -solid '#4f6d7a' 2>/dev/null || true
}
