#!/bin/bash
# Sets up and builds the clock, then runs every test: the suite (with each benchmark once as a
# smoke run), the fuzz targets for a short fixed run, the Debian package installed and
# started, and the suite again built with the address and undefined-behaviour sanitizers.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
ctest --test-dir "$top/build" --output-on-failure -j2

echo "== the running clock beside xclock, a short smoke run (the figures do not decide)"
"$top/tools/bench-process.sh" -t 5

echo "== fuzz targets, a short fixed run each"
"$top/tools/fuzz.sh"

echo "== the Debian package, installed and started from its menu entry"
bash "$top/tools/test-package.sh"

echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ZORVI_BUILD="$top/build-asan" "$top/tools/setup.sh" -DZORVI_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$top/build-asan" --output-on-failure -j2
