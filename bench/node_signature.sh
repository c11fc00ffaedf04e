#!/bin/bash
# Fixed-depth search of the ten bench positions in one fresh engine process;
# prints the node count of each position, the total and the node rate.
# The total is the search's signature: any change of the tree changes it.
# Usage: bench/node_signature.sh [path/to/vorpent] [depth]
set -eu
engine=${1:-build/vorpent}
depth=${2:-9}

fens=(
    'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1'
    'rnbqk1nr/pp4b1/2p1p1B1/3pP2p/3P4/8/PPP2PPP/RNBQK2R b KQkq - 0 8'
    'r1b1kb1r/1pqppppp/p4n2/1Bp5/3nP3/2N2N2/PPPP1PPP/R1BQR1K1 w kq - 0 7'
    'rnbqkb1r/ppp2p1p/3p1n2/8/4PpNP/8/PPPP2P1/RNBQKB1R w KQkq - 0 7'
    'r3k2r/2q1bppp/p1b1pn2/1p2P3/8/P1N2B2/1PP3PP/R1BQ1R1K b kq - 0 14'
    '1n1b1kr1/r4p1p/pp1q4/2pNN2Q/8/6P1/PPP2PBP/2KR4 w - - 0 19'
    '3rr1k1/pp2bppp/1qp1n1b1/3n4/2BP4/P4NNP/1P1B1PP1/2RQR1K1 w - - 0 19'
    '4rbk1/2pb1qpp/p2p1p2/3P4/n1NQNB2/RP1P1P1P/6P1/6K1 b - - 0 26'
    '2rr2k1/pp2Bnq1/4R1p1/5p1p/B2P1P2/2P5/P5P1/4Q1K1 w - - 0 33'
    '8/8/8/3K1P2/2p4p/k2p3P/3Br3/1R6 w - - 0 67'
)

# The engine reads input while it searches and drops what it cannot use
# there, so each command waits for the answer to the previous one.
coproc ENGINE { "$engine"; }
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
