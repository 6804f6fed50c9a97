#!/bin/bash
# Prints the benchmarks' full figures: time per iteration, and instructions per call of the
# measured functions, counted by valgrind's callgrind, which do not depend on how busy the
# machine is.
#
#   tools/bench.sh            (after tools/setup.sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bench=$top/build/bench
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# instructions BENCHMARK TEST FUNCTION...: instructions per call of each function, counted
# with everything it calls, over 200 iterations of one benchmark row.
instructions() {
    local program=$1 test=$2
    shift 2
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$bench/$program" \
        -nocrashhandler "$test" -iterations 200 >/dev/null 2>&1
    for function in "$@"; do
        # Every call site's line: the cost of the calls from there, and how many there were.
        callgrind_annotate --inclusive=yes "$work/out" 2>/dev/null |
            grep -F "=> " | grep -F "$function" |
            sed -E 's/^ *([0-9,]+) .*\(([0-9]+)x\)$/\1 \2/' | tr -d , |
            awk -v what="$test $function" '{ cost += $1; calls += $2 }
                END { printf "%12d instructions per call  %s\n", cost / calls, what }'
    done
}

echo "== time per iteration"
"$bench/bench_tick" -minimumvalue 2000 | grep -A1 '^RESULT' | grep -v '^--'
"$bench/bench_pages" -minimumvalue 2000 | grep -A1 '^RESULT' | grep -v '^--'

echo "== instructions (callgrind)"
for row in "size 2, hand mask" "size 2, face mask" "size 1, hand mask" "size 1, face mask" \
    "size 2, hand mask, ratio 2" "size 2, face mask, ratio 2" \
    "size 1, hand mask, ratio 2" "size 1, face mask, ratio 2"; do
    instructions bench_tick "tick:$row" "MyClock::drawFrame(" "MyClock::rebuildHandMatrices("
done
instructions bench_tick calendarTickSameDate "MyClock::drawFrame("
instructions bench_tick wholeTick "MyClock::slotTimeout(" "LocalZone::localTime("
for ratio in 1 2; do
    instructions bench_pages "monthPage:ratio $ratio" "drawMonthPage("
    instructions bench_pages "dayPage:ratio $ratio" "drawDayPage("
done

echo "== the running clock beside xclock (tools/bench-process.sh)"
for ratio in 1 2; do
    "$top/tools/bench-process.sh" -t "${ZORVI_BENCH_SECONDS:-30}" -s "$ratio"
    # After the first minute every place of the second hand has its picture.
    "$top/tools/bench-process.sh" -t "${ZORVI_BENCH_SECONDS:-30}" -w 61 -s "$ratio"
    "$top/tools/bench-process.sh" -t "${ZORVI_BENCH_SECONDS:-30}" -s "$ratio" -c
done
