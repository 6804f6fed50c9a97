#!/bin/bash
# Builds the Debian package, installs it on this machine with its dependencies and starts the
# installed clock the way the desktop menu does, on a virtual X server with a window manager
# and a session bus, for a user whose home and settings folders are new: the window must come
# up, the alarm hook must answer on D-Bus and the settings must land in the user's folder when
# the clock is told to end. Before that, lintian must find no error or warning in the package,
# the manual pages must render, and both programs must answer --help and --version. The
# package stays installed afterwards.
#
#   tools/test-package.sh        (as root on Debian)
#
# The package is built in build-package/ (or $ZORVI_PACKAGE_BUILD); only what the package holds
# is compiled there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
self=$top/tools/test-package.sh
app_id=org.zorviclock.Clock
data=/usr/share/zorviclock

fail() {
    echo "FAIL: zorviclock package: $*"
    exit 1
}

# The part that runs on the virtual display, started by the part below.
if [ "${1:-}" = --on-display ]; then
    scratch=$2
    export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime
    export PATH=/usr/bin:/bin
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    mkdir -p "$HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    folder=$XDG_CONFIG_HOME/zorviclock
    conf=$folder/clock.conf

    # The menu's command line, without the field codes a menu would fill in.
    command=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop" | head -n 1)
    command=${command//%[A-Za-z]/}
    [ -n "$command" ] || fail "the desktop entry has no Exec line"

    clock=
    trap '[ -z "$clock" ] || kill "$clock" 2>/dev/null || true' EXIT

    # start LOG [VAR=VALUE...]: starts the menu's command; sets $clock to the pid that owns
    # the clock's window.
    start() {
        local log=$1 job window=
        shift
        # The command line is split into words as a menu does. The clock keeps its festival
        # cache in the scratch runtime folder above, away from the machine's.
        # shellcheck disable=SC2086
        (cd "$HOME" && exec env "$@" $command) >"$log" 2>&1 &
        job=$!
        for _ in $(seq 50); do
            window=$(xdotool search --onlyvisible --name '^zorviclock$' 2>/dev/null | head -n 1) &&
                [ -n "$window" ] && break
            kill -0 "$job" 2>/dev/null || break
            sleep 0.2
        done
        if [ -z "$window" ]; then
            kill "$job" 2>/dev/null || true
            sed 's/^/    /' "$log"
            fail "no window named zorviclock came up from '$command'"
        fi
        clock=$(xdotool getwindowpid "$window")
        # Start at login names the launcher that started the clock.
        tr '\0' '\n' <"/proc/$clock/environ" | grep -qx ZORVICLOCK_LAUNCHER=/usr/bin/zorviclock ||
            fail "the launcher did not tell the clock its own path"
        [ "$(readlink "/proc/$clock/exe")" = /usr/libexec/zorviclock/zorviclock ] ||
            fail "the window belongs to $(readlink "/proc/$clock/exe"), not the installed clock"
        [ "$(readlink "/proc/$clock/cwd")" = "$folder" ] ||
            fail "the clock runs in $(readlink "/proc/$clock/cwd"), not in $folder"
    }

    # stop LOG: ends the clock as a session does and waits for it to save.
    stop() {
        local log=$1
        kill -TERM "$clock"
        for _ in $(seq 50); do
            kill -0 "$clock" 2>/dev/null || break
            sleep 0.2
        done
        if kill -0 "$clock" 2>/dev/null; then
            sed 's/^/    /' "$log"
            fail "the clock did not end within 10 s of SIGTERM"
        fi
        clock=
        [ -f "$conf" ] || fail "no settings file $conf after the clock ended"
        [ "$(stat -c %s "$conf")" = 304 ] ||
            fail "$conf holds $(stat -c %s "$conf") bytes, not 304"
        [ "$(head -c 11 "$conf")" = skin/flower ] || fail "$conf does not name the first skin"
        [ ! -e "$data/clock.conf" ] || fail "the clock wrote into $data"
    }

    # A first start on an X11 session: the settings folder is made, the alarm hook answers.
    start "$scratch/x11.log"
    for item in skin sound icons play clock.i18n data.tgz; do
        [ "$(readlink -f "$folder/$item")" = "$data/$item" ] ||
            fail "$folder/$item does not lead to $data/$item"
    done
    answer=$(gdbus call --session --dest $app_id --object-path /Clock \
        --method org.zorviclock.Alarm.AlarmTrigged "2026-05-01T07:00:00" "7" "" 0 2>&1) ||
        fail "the alarm hook did not answer: $answer"
    stop "$scratch/x11.log"

    # A Wayland session with XWayland: the clock must still come up, through X11, as the
    # session's own Wayland choice would not let it place itself.
    start "$scratch/wayland.log" WAYLAND_DISPLAY=wayland-zorviclock-test QT_QPA_PLATFORM=wayland
    tr '\0' '\n' <"/proc/$clock/environ" | grep -qx QT_QPA_PLATFORM=xcb ||
        fail "the launcher did not choose X11 on a Wayland session with XWayland"
    stop "$scratch/wayland.log"
    exit 0
fi

build=${ZORVI_PACKAGE_BUILD:-$top/build-package}
[ "$(id -u)" = 0 ] || fail "installing the package needs root"

packages=(dpkg-dev file binutils appstream desktop-file-utils xvfb xauth openbox x11-utils xdotool
    dbus libglib2.0-bin lintian man-db groff-base)
"$top/tools/install-packages.sh" "${packages[@]}"
# Another installation running on the machine is waited for rather than taken as a failure.
apt=(apt-get -o DPkg::Lock::Timeout=300)
export DEBIAN_FRONTEND=noninteractive

# The scratch folder lies beside the package build.
mkdir -p "$build"
scratch=$(mktemp -d "$build/scratch.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Only what the package holds is built: the install rules list no test or benchmark.
if ! { cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON &&
    cmake --build "$build" -j"$(nproc)" \
        --target zorviclock zorviclock-lunar zorvi-skins zorvi-icons calendar_data; } \
    >"$scratch/build.log" 2>&1; then
    tail -n 40 "$scratch/build.log" | sed 's/^/    /'
    fail "the clock did not build in $build"
fi
rm -f "$build"/zorviclock_*.deb
if ! (cd "$build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1; then
    sed 's/^/    /' "$scratch/cpack.log"
    fail "cpack failed"
fi
debs=("$build"/zorviclock_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single zorviclock_*.deb"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
# One relation a line, without versions.
relations=$(printf '%s\n' "$depends" | sed -e 's/, /\n/g' -e 's/ ([^)]*)//g')
for need in libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 qt6-qpa-plugins \
    "fonts-wqy-zenhei | fonts-noto-cjk" tar gzip; do
    printf '%s\n' "$relations" | grep -qxF -- "$need" ||
        fail "the package does not depend on $need: $depends"
done
dpkg-deb -c "$deb" | awk '{ print $1, $6 }' >"$scratch/contents"
for entry in -rwxr-xr-x:usr/bin/zorviclock -rwxr-xr-x:usr/bin/zorviclock-lunar \
    -rwxr-xr-x:usr/libexec/zorviclock/zorviclock -rwxr-xr-x:usr/share/zorviclock/play \
    -rw-r--r--:usr/share/zorviclock/clock.i18n -rw-r--r--:usr/share/zorviclock/data.tgz \
    -rw-r--r--:usr/share/zorviclock/skin/flower.png -rw-r--r--:usr/share/zorviclock/sound/07.mp3 \
    -rw-r--r--:usr/share/zorviclock/skin/flower_cal@2x.png \
    -rw-r--r--:usr/share/zorviclock/icons/Dialog_Exclamatory_Mark.gif \
    -rw-r--r--:usr/share/applications/$app_id.desktop \
    -rw-r--r--:usr/share/metainfo/$app_id.metainfo.xml \
    -rw-r--r--:usr/share/icons/hicolor/48x48/apps/$app_id.png \
    -rw-r--r--:usr/share/icons/hicolor/256x256/apps/$app_id.png \
    -rw-r--r--:usr/share/doc/zorviclock/copyright -rw-r--r--:usr/share/doc/zorviclock/changelog.gz \
    -rw-r--r--:usr/share/doc/zorviclock/skins.md.gz -rw-r--r--:usr/share/zorviclock/skin/skeleton.png \
    -rw-r--r--:usr/share/man/man1/zorviclock.1.gz -rw-r--r--:usr/share/man/man1/zorviclock-lunar.1.gz; do
    grep -qx -- "${entry%%:*} ./${entry#*:}" "$scratch/contents" ||
        fail "the package lacks ${entry#*:} with mode ${entry%%:*}"
done

# The metadata is checked as the package holds it.
dpkg-deb -x "$deb" "$scratch/unpacked"
appstreamcli validate --no-net "$scratch/unpacked/usr/share/metainfo/$app_id.metainfo.xml" \
    >"$scratch/appstream.log" 2>&1 || {
    sed 's/^/    /' "$scratch/appstream.log"
    fail "the AppStream metainfo does not validate"
}
desktop-file-validate "$scratch/unpacked/usr/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not validate"

# Debian's own check of the package: no error and no warning. Lintian's remark that it runs
# as root is about this machine, not the package.
lintian --no-tag-display-limit "$deb" >"$scratch/lintian.log" 2>&1 || true
if grep -v '^W: lintian: running with root privileges' "$scratch/lintian.log" | grep -q '^[EW]: '; then
    sed 's/^/    /' "$scratch/lintian.log"
    fail "lintian reports errors or warnings"
fi

# The manual pages render, without a complaint from groff.
for page in zorviclock zorviclock-lunar; do
    file=$scratch/unpacked/usr/share/man/man1/$page.1.gz
    rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>"$scratch/man.log") ||
        fail "man cannot render $page(1)"
    [ ! -s "$scratch/man.log" ] || {
        sed 's/^/    /' "$scratch/man.log"
        fail "$page(1) renders with warnings"
    }
    grep -q "^NAME" <<<"$rendered" && grep -q "EXIT STATUS" <<<"$rendered" ||
        fail "$page(1) lacks its NAME or EXIT STATUS section"
done

# --reinstall: a package of the same version that is already installed is replaced all the same.
"${apt[@]}" install -y -qq --reinstall --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1 || {
    sed 's/^/    /' "$scratch/apt.log"
    fail "apt-get could not install $deb"
}
cmp -s "$scratch/unpacked/usr/bin/zorviclock" /usr/bin/zorviclock ||
    fail "/usr/bin/zorviclock is not the launcher from $deb"

# Help and version print without a display, and the launcher makes no folder for them.
version=$(dpkg-deb -f "$deb" Version)
for program in zorviclock zorviclock-lunar; do
    for option in --help --version; do
        out=$(cd "$scratch" && env -i PATH=/usr/bin:/bin HOME="$scratch/help-home" \
            "$program" "$option" 2>"$scratch/help.err") ||
            fail "$program $option ended with status $?"
        [ ! -s "$scratch/help.err" ] || fail "$program $option wrote to standard error"
        case $option in
        --help) [[ $out == "usage: $program "* ]] || fail "$program --help printed: $out" ;;
        --version) [ "$out" = "$program $version" ] || fail "$program --version printed: $out" ;;
        esac
    done
done
# The installed skins pass the checker, named relative to where the user typed it.
out=$(cd /usr/share/zorviclock && env -i PATH=/usr/bin:/bin HOME="$scratch/help-home" \
    LANG=en_US.UTF-8 zorviclock --check-skin skin/skeleton 2>/dev/null) ||
    fail "zorviclock --check-skin skin/skeleton ended with status $?: $out"
[ "$out" = "skin/skeleton: the clock can use this skin at every size the menu offers" ] ||
    fail "zorviclock --check-skin skin/skeleton printed: $out"
[ ! -e "$scratch/help-home" ] || fail "the launcher made a folder for --help, --version or --check-skin"
status=0
(cd "$scratch" && env -i PATH=/usr/bin:/bin HOME="$scratch/help-home" zorviclock --bogus) \
    >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "an unknown option ended the clock with status $status, not 2"

# The session bus daemon complains that it may not raise its file limit; that is all it says.
xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
    "$top/tools/with-wm.sh" dbus-run-session -- "$self" --on-display "$scratch" 2>&1 |
    sed '/dbus-daemon.*Failed to set fd limit/d'
echo "PASS: zorviclock package $(dpkg-deb -f "$deb" Version) built, installed, started from" \
    "its menu entry on X11 and on Wayland with XWayland, settings saved to the user's folder"
