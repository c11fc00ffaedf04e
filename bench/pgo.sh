#!/bin/bash
# Profile-guided release build (g++): builds an instrumented engine, trains it
# on searches of positions that are not the node signature's (the first
# twenty of tests/data/wac.epd) and on a perft, then builds the engine again
# with that profile. The result is build-pgo/vorpent; it searches the same
# tree as the plain release build, only faster.
#
# Usage: bench/pgo.sh [depth of the training searches, default 7]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
depth=${1:-7}
profile="$root/build-pgo-profile"
build="$root/build-pgo"
# Both builds use the same directory: the profile of an object is found by
# the object's path.
rm -rf "$profile" "$build"

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DVORPENT_TESTS=OFF -DVORPENT_BENCH=OFF)
cmake -S "$root" -B "$build" "${common[@]}" \
    -DCMAKE_CXX_FLAGS="-fprofile-generate -fprofile-update=single -fprofile-dir=$profile" >/dev/null
cmake --build "$build" -j2 >/dev/null

# Training: one engine process. It reads its input while it searches, so
# each command waits for the answer to the one before.
coproc ENGINE { "$build/vorpent" 2>/dev/null; }
while read -r placement side castle ep _; do
    echo "position fen $placement $side $castle $ep" >&"${ENGINE[1]}"
    echo "go depth $depth wtime 100000000 btime 100000000" >&"${ENGINE[1]}"
    while IFS= read -r line <&"${ENGINE[0]}"; do [[ $line == bestmove* ]] && break; done
done < <(head -20 "$root/tests/data/wac.epd")
printf 'position startpos moves e2e4 c7c5 g1f3 d7d6\nperft 4\n' >&"${ENGINE[1]}"
while IFS= read -r line <&"${ENGINE[0]}"; do [[ $line == Nodes:* ]] && break; done
echo quit >&"${ENGINE[1]}"
wait

cmake -S "$root" -B "$build" "${common[@]}" \
    -DCMAKE_CXX_FLAGS="-fprofile-use -fprofile-partial-training -Wno-missing-profile -fprofile-dir=$profile" >/dev/null
cmake --build "$build" -j2 >/dev/null
echo "built $build/vorpent"
