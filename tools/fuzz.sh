#!/bin/bash
# Builds the libFuzzer targets of tests/fuzz with clang into build-fuzz and runs each over its
# seed corpus. Exits non-zero when any target finds a fault; the input that shows it is kept
# in build-fuzz/findings/ and the command to replay it is printed.
#
#   tools/fuzz.sh                 a fixed number of inputs per target (10000; --runs N)
#   tools/fuzz.sh --long [SECONDS] each target for SECONDS (600 when left out)
#
# New inputs the fuzzer finds go to a scratch folder, never into the repository's corpus.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVI_FUZZ_BUILD:-$top/build-fuzz}

runs=10000
seconds=
while [ $# -gt 0 ]; do
    case $1 in
    --runs)
        runs=$2
        shift 2
        ;;
    --long)
        seconds=600
        if [ $# -gt 1 ] && [[ $2 =~ ^[0-9]+$ ]]; then
            seconds=$2
            shift
        fi
        shift
        ;;
    *)
        echo "usage: $0 [--runs N | --long [SECONDS]]" >&2
        exit 2
        ;;
    esac
done

# libFuzzer and the sanitizer runtimes come with clang's compiler-rt; llvm-symbolizer names
# the source lines in a report.
packages=(cmake make pkg-config clang libclang-rt-14-dev llvm-14 qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev
    libxcb-xfixes0-dev libxcb-shape0-dev)
"$top/tools/install-packages.sh" "${packages[@]}"

started=$SECONDS
mkdir -p "$build"
# A Debug build, so that Qt's own checks (Q_ASSERT, index checks in its headers) count as
# findings too; optimised a little and with line tables only, which keeps the build short.
if ! CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DZORVI_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" >"$build/configure.log" 2>&1; then
    cat "$build/configure.log"
    exit 1
fi
cmake --build "$build" -j"$(nproc)" --target fuzzers
echo "fuzz targets built in $((SECONDS - started)) s"

# target, seed corpus, longest input
targets=(
    "fuzz_configrecord configrecord 512"
    "fuzz_configload configrecord 400"
    "fuzz_translations translations 16384"
    "fuzz_festivalline festivalline 256"
    "fuzz_maskunion maskunion 8192"
    "fuzz_template template 2048"
    "fuzz_alarmrequest alarmrequest 1024"
    "fuzz_reminderbook reminderbook 4096"
)

findings=$build/findings
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Quoted, so that a checkout in a path with blanks still names its suppressions.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=\"$top/tests/fuzz/lsan.supp\":print_suppressions=0}

failed=0
summary=()
for entry in "${targets[@]}"; do
    read -r name corpus maxlen <<<"$entry"
    mkdir -p "$scratch/$name"
    # A fixed seed makes the short run the same every time; a long run explores afresh.
    if [ -n "$seconds" ]; then
        limit=(-max_total_time="$seconds")
    else
        limit=(-runs="$runs" -seed=1)
    fi
    log=$scratch/$name.log
    status=0
    "$build/tests/fuzz/$name" "${limit[@]}" -max_len="$maxlen" -timeout=30 \
        -artifact_prefix="$findings/$name-" -print_final_stats=1 \
        "$scratch/$name" "$top/tests/fuzz/corpus/$corpus" >"$log" 2>&1 || status=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    if [ "$status" -ne 0 ]; then
        failed=1
        summary+=("$(printf '%-18s %10s executions  FAULT FOUND' "$name" "${executions:-?}")")
        echo "=== $name found a fault:"
        grep -v -e '^#' -e '^INFO:' "$log" | tail -60
        artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
        [ -n "$artifact" ] && echo "=== replay: $build/tests/fuzz/$name $artifact"
    else
        summary+=("$(printf '%-18s %10s executions  %s s, no finding' "$name" \
            "$executions" "${took:-?}")")
    fi
done

printf '%s\n' "${summary[@]}"
echo "fuzzing done in $((SECONDS - started)) s"
exit "$failed"
