#!/usr/bin/env bash
# Builds and runs every test: a normal release build, then the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer with the debug checks
# on (every incremental structure compared with a full recomputation), then
# a short run of the command-loop fuzzer on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run_suite build -DCMAKE_BUILD_TYPE=Release -DVORPENT_WERROR=ON
run_suite build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORPENT_SANITIZE=ON -DVORPENT_CHECKS=ON -DVORPENT_BENCH=OFF -DVORPENT_WERROR=ON
if [ -x tests/fuzz/run.sh ]; then
    tests/fuzz/run.sh "${FUZZ_SECONDS:-90}"
fi
