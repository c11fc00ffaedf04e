#!/bin/bash
# Fixed-depth search of the ten bench positions in one fresh engine process;
# prints the node count of each position, the total and the node rate.
# The total is the search's signature: any change of the tree changes it.
#
# Usage: bench/node_signature.sh [path/to/vorpent] [depth]
#        bench/node_signature.sh --check [path/to/vorpent]
#        bench/node_signature.sh --update [path/to/vorpent]
# --check searches to the depth recorded in bench/signature and fails unless
# the total equals the count recorded there; --update records the new count.
# OPTIONS, when set, is sent first (e.g. OPTIONS="setoption name MultiPV
# value 3" for the cost of three lines); the signature itself has none.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
record="$here/signature"
mode=run
case ${1:-} in
    --check | --update) mode=${1#--}; shift ;;
esac
engine=${1:-build/vorpent}
if [ "$mode" = run ]; then
    depth=${2:-9}
else
    read -r _ depth _ expected <"$record"
fi

# The positions of the engine's own "bench", one quoted FEN a line.
mapfile -t fens < <(sed -n 's/^"\(.*\)",$/\1/p' "$here/../src/search/bench_positions.inc")
[ "${#fens[@]}" -eq 10 ] || { echo "expected 10 bench positions, found ${#fens[@]}" >&2; exit 2; }

# The engine reads input while it searches and drops what it cannot use
# there, so each command waits for the answer to the previous one.
coproc ENGINE { "$engine"; }
if [ -n "${OPTIONS:-}" ]; then echo "$OPTIONS" >&"${ENGINE[1]}"; fi
total=0
ms_total=0
moves=""
n=0
for fen in "${fens[@]}"; do
    n=$((n + 1))
    echo "position fen $fen" >&"${ENGINE[1]}"
    # Clocks far beyond the search's needs, so that only the depth ends it.
    echo "go depth $depth wtime 100000000 btime 100000000" >&"${ENGINE[1]}"
    while IFS= read -r line <&"${ENGINE[0]}"; do
        case $line in
            Time:*)
                read -r _ t _ nodes _ <<<"$line"
                ms=$((10#${t/./}))
                printf 'position %2d  nodes %10d  ms %6d\n' "$n" "$nodes" "$ms"
                total=$((total + nodes))
                ms_total=$((ms_total + ms))
                ;;
            bestmove*)
                read -r _ move _ <<<"$line"
                moves="$moves $move"
                break
                ;;
        esac
    done
done
echo quit >&"${ENGINE[1]}"
wait
nps=0
if [ "$ms_total" -gt 0 ]; then nps=$((total * 1000 / ms_total)); fi
printf 'depth %d  total nodes %d  time %d ms  nps %d\n' "$depth" "$total" "$ms_total" "$nps"
printf 'best moves:%s\n' "$moves"

case $mode in
    check)
        if [ "$total" -ne "$expected" ]; then
            echo "node signature changed: depth $depth searched $total nodes, bench/signature records $expected" >&2
            exit 1
        fi
        echo "node signature unchanged: $total"
        ;;
    update)
        printf 'depth %d nodes %d\n' "$depth" "$total" >"$record"
        echo "recorded in bench/signature: depth $depth nodes $total"
        ;;
esac
