#!/bin/bash
# Sets up and builds the clock, then runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
ctest --test-dir "$top/build" --output-on-failure -j2
