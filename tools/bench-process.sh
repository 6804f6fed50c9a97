#!/bin/bash
# The whole running clock beside xclock: each runs on a virtual X server of its own with a
# window manager (and a compositing manager with -m), side by side with one session bus, and for
# each the script prints the CPU time of all its threads, the wakeups per second of all its
# threads (voluntary context switches), the time from start to a visible window and the resident
# memory; then what the desktop spends on it: the CPU time of its X server (and of its
# compositing manager), and the total, client and desktop together.
#
#   tools/bench-process.sh [-t SECONDS] [-w SECONDS] [-s SCALE] [-c] [-m]
#
#   -t SECONDS  how long both are measured (default 30)
#   -w SECONDS  how long both run after their windows show before that (default 1); the
#               clock's first minute also turns the second hand to each of its places once
#   -s SCALE    the clock's QT_SCALE_FACTOR, its device pixel ratio (default 1)
#   -c          the clock shows its calendar page (day page) instead of the face
#   -m          a compositing manager (xcompmgr) runs on each server: the clock's window then
#               has an alpha channel, and the compositing manager blends it every frame
#
# ZORVI_BENCH_CLOCK=PATH measures another build of the clock (with the same data folder), to
# compare two versions in the same conditions.
#
# Needs a built clock (build/run) and x11-apps (xclock), xvfb, openbox, xdotool, dbus, and
# xcompmgr for -m.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
run=$top/build/run
seconds=30
warmup=1
scale=1
calendar=0
compositor=0
while getopts "t:w:s:cm" option; do
    case $option in
    t) seconds=$OPTARG ;;
    w) warmup=$OPTARG ;;
    s) scale=$OPTARG ;;
    c) calendar=1 ;;
    m) compositor=1 ;;
    *)
        echo "usage: $0 [-t SECONDS] [-w SECONDS] [-s SCALE] [-c] [-m]" >&2
        exit 2
        ;;
    esac
done
tools=(Xvfb openbox xdotool xclock dbus-daemon)
[ "$compositor" = 1 ] && tools+=(xcompmgr)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || {
        echo "bench-process: $tool is missing (tools/setup.sh installs it)" >&2
        exit 2
    }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

for item in skin clock.i18n data.tgz icons sound; do ln -s "$run/$item" "$work/$item"; done
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

# One settings record: skin, sound folder, then twelve little-endian 32-bit numbers.
int32() {
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) \
        $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}
text128() { printf '%s' "$1"; head -c $((128 - ${#1})) /dev/zero; }
{
    text128 "skin/flower"
    text128 "sound"
    # size chime calMode sticky homeX homeY monthPage autoHide hideEdge saved plain volume
    for v in 2 0 "$calendar" 1 40 40 0 0 0 0 0 8; do int32 "$v"; done
} >"$work/bench.conf"

# desktop NAME: a virtual X server on a display number no other server holds, with a window
# manager and, with -m, a compositing manager; sets NAME_display, NAME_server and NAME_compositor
# (the process ids; 0 for no compositing manager).
desktop() {
    local name=$1 number server manager=0
    number=$((40 + RANDOM % 19))
    while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    server=$!
    pids+=("$server")
    for _ in $(seq 50); do
        DISPLAY=:$number xdotool getdisplaygeometry >/dev/null 2>&1 && break || sleep 0.1
    done
    DISPLAY=:$number xdotool getdisplaygeometry >/dev/null 2>&1 || {
        echo "bench-process: the virtual X server did not start" >&2
        exit 1
    }
    DISPLAY=:$number openbox >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        DISPLAY=:$number xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
        sleep 0.1
    done
    if [ "$compositor" = 1 ]; then
        DISPLAY=:$number xcompmgr >/dev/null 2>&1 &
        manager=$!
        pids+=("$manager")
        for _ in $(seq 50); do
            DISPLAY=:$number xprop -root >/dev/null 2>&1 && [ -d /proc/$manager ] && break
            sleep 0.1
        done
    fi
    sleep 0.5
    printf -v "${name}_display" ':%s' "$number"
    printf -v "${name}_server" '%s' "$server"
    printf -v "${name}_compositor" '%s' "$manager"
}
desktop clockdesk
desktop xclockdesk
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --address="unix:path=$work/runtime/bus")
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 <<<"$bus")
pids+=("$(tail -n 1 <<<"$bus")")

now_ms() { date +%s%3N; }

# start NAME-PATTERN COMMAND...: starts the program, waits for its visible window; sets
# started_pid and started_ms (milliseconds to the window).
start() {
    local pattern=$1
    shift
    local begin
    begin=$(now_ms)
    "$@" >"$work/$(basename "$1").log" 2>&1 &
    started_pid=$!
    pids+=("$started_pid")
    for _ in $(seq 1000); do
            xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 && break
        sleep 0.005
    done
    started_ms=$(($(now_ms) - begin))
}

# Per thread: "TID CPU-NANOSECONDS VOLUNTARY-SWITCHES". Threads come and go (the toolkit's
# pool lets idle threads expire), so the figures are differences per thread.
thread_counters() {
    local task
    for task in /proc/"$1"/task/*; do
        [ -r "$task/schedstat" ] || continue
        echo "${task##*/} $(cut -d' ' -f1 "$task/schedstat" 2>/dev/null || echo 0)" \
            "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status" 2>/dev/null || echo 0)"
    done
}
# BEFORE-FILE AFTER-FILE -> "CPU-NANOSECONDS SWITCHES" spent between them by the threads alive
# at the end (a thread born in between counts from zero).
counters_delta() {
    awk 'NR == FNR { cpu[$1] = $2; sw[$1] = $3; next }
        { c += $2 - cpu[$1]; s += $3 - sw[$1] } END { printf "%d %d\n", c, s }' "$1" "$2"
}
rss_kb() { awk '/^VmRSS/ { print $2 }' /proc/"$1"/status; }

# The CPU time of a whole process in nanoseconds, all its threads (0 for no process): the
# scheduler's own count, finer than the 10 ms steps of utime and stime in /proc/PID/stat.
process_cpu_ns() {
    [ "$1" != 0 ] && [ -d "/proc/$1" ] || {
        echo 0
        return
    }
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum }'
}

cd "$work"
DISPLAY=$clockdesk_display QT_SCALE_FACTOR=$scale start '^zorviclock$' \
    "${ZORVI_BENCH_CLOCK:-$run/zorviclock}" bench.conf
clock=$started_pid clock_ms=$started_ms
DISPLAY=$xclockdesk_display start '^xclock$' xclock -analog -update 1
xclock=$started_pid xclock_ms=$started_ms
sleep "$warmup"

thread_counters "$clock" >"$work/clock.0"
thread_counters "$xclock" >"$work/xclock.0"
server0=("$(process_cpu_ns "$clockdesk_server")" "$(process_cpu_ns "$xclockdesk_server")")
manager0=("$(process_cpu_ns "$clockdesk_compositor")" "$(process_cpu_ns "$xclockdesk_compositor")")
sleep "$seconds"
server1=("$(process_cpu_ns "$clockdesk_server")" "$(process_cpu_ns "$xclockdesk_server")")
manager1=("$(process_cpu_ns "$clockdesk_compositor")" "$(process_cpu_ns "$xclockdesk_compositor")")
for pid in "$clock" "$xclock"; do
    kill -0 "$pid" 2>/dev/null || {
        echo "bench-process: a program ended early; its output:" >&2
        tail -n 20 "$work"/*.log >&2
        exit 1
    }
done
thread_counters "$clock" >"$work/clock.1"
thread_counters "$xclock" >"$work/xclock.1"
read -r cpu_clock sw_clock <<<"$(counters_delta "$work/clock.0" "$work/clock.1")"
read -r cpu_xclock sw_xclock <<<"$(counters_delta "$work/xclock.0" "$work/xclock.1")"
threads=$(ls /proc/"$clock"/task | wc -l)

mode=clock
[ "$calendar" = 1 ] && mode=calendar
desk="no compositing manager"
[ "$compositor" = 1 ] && desk="xcompmgr"
depth=$(DISPLAY=$clockdesk_display xwininfo -id "$(DISPLAY=$clockdesk_display xdotool search \
    --onlyvisible --name '^zorviclock$' | head -n 1)" 2>/dev/null | awk '/Depth:/ { print $2 }')
echo "== whole process over $seconds s after $warmup s, $mode mode, size 2, QT_SCALE_FACTOR=$scale," \
    "$desk, the clock's window ${depth:-?} bits deep"
awk -v s="$seconds" -v cc="$cpu_clock" -v cx="$cpu_xclock" -v wc="$sw_clock" -v wx="$sw_xclock" \
    -v mc="$clock_ms" -v mx="$xclock_ms" -v rc="$(rss_kb "$clock")" -v rx="$(rss_kb "$xclock")" \
    -v th="$threads" -v sc="$((server1[0] - server0[0]))" -v sx="$((server1[1] - server0[1]))" \
    -v kc="$((manager1[0] - manager0[0]))" -v kx="$((manager1[1] - manager0[1]))" 'BEGIN {
    printf "%-11s %10s %12s %10s %8s\n", "", "CPU ms", "wakeups/s", "start ms", "RSS MB"
    printf "%-11s %10.1f %12.2f %10d %8.1f  (%d threads)\n", "zorviclock", cc / 1e6, wc / s, mc, rc / 1024, th
    printf "%-11s %10.1f %12.2f %10d %8.1f\n", "xclock", cx / 1e6, wx / s, mx, rx / 1024
    printf "CPU ratio zorviclock/xclock: %.2f\n", (cx > 0 ? cc / cx : 0)
    printf "== desktop cost: CPU ms over %d s, the X server and the compositing manager whole\n", s
    printf "%-11s %10s %10s %11s %10s\n", "", "client", "X server", "compositor", "total"
    printf "%-11s %10.1f %10.1f %11.1f %10.1f\n", "zorviclock", cc / 1e6, sc / 1e6, kc / 1e6, (cc + sc + kc) / 1e6
    printf "%-11s %10.1f %10.1f %11.1f %10.1f\n", "xclock", cx / 1e6, sx / 1e6, kx / 1e6, (cx + sx + kx) / 1e6
    printf "total ratio zorviclock/xclock: %.2f\n", (cx + sx + kx > 0 ? (cc + sc + kc) / (cx + sx + kx) : 0)
}'
