#!/bin/bash
# Installs what the clock needs on a Debian machine (as root) and builds it into build/run.
# ZORVI_BUILD names another build folder; ZORVI_TARGET builds one target instead of all.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxcb1-dev
    libxcb-xfixes0-dev libxcb-shape0-dev
    fonts-wqy-zenhei fonts-dejavu-core
    tar gzip libc-bin tzdata locales
    xvfb xauth openbox x11-utils x11-xserver-utils x11-apps xdotool imagemagick
    xserver-xorg-core xserver-xorg-video-dummy xcompmgr
    dbus dbus-x11 valgrind
    liberfa-dev libnova-dev
    libical-dev python3-icalendar
)
"$top/tools/install-packages.sh" "${packages[@]}"

# The locales the tests and pictures start the clock in; the week's first day is the C
# library's answer for them, as on the users' desktops.
for locale in zh_CN zh_TW zh_HK en_US en_GB; do
    locale -a 2>/dev/null | grep -qx "$locale.utf8" || localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
done

build=${ZORVI_BUILD:-$top/build}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${ZORVI_TARGET:-all}"
