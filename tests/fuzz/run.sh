#!/usr/bin/env bash
# Builds the command-loop fuzzer with clang and runs it on the seed corpus.
# Usage: tests/fuzz/run.sh [seconds] [extra libFuzzer flags...]
# Crashing inputs are written to tests/fuzz/findings/; add each one to the
# corpus once it is fixed, so it stays a regression case.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-90}
shift || true
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORPENT_FUZZ=ON -DVORPENT_TESTS=OFF -DVORPENT_BENCH=OFF -DVORPENT_WERROR=ON >/dev/null
cmake --build build-fuzz --target command_fuzzer
mkdir -p tests/fuzz/findings build-fuzz/corpus
# New inputs go to a scratch corpus; the seeds in the repository stay as they are.
build-fuzz/tests/fuzz/command_fuzzer build-fuzz/corpus tests/fuzz/corpus \
    -max_total_time="$seconds" -max_len=32768 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=tests/fuzz/findings/ -print_final_stats=1 "$@"
