#!/bin/bash
# Self-play as a GUI drives the engine: one process answers every ply of
# several games, each sent as "position <start> moves ..." and "go wtime N
# btime N". A second process judges each answer: the best move, the ponder
# move behind it and the last pv line before it are played there with
# "position ... moves" and the board is checked with "eval", which refuses a
# move that is not pseudo-legal ("Error, Invalid move") or that leaves the
# mover in check ("Illegal position"); a bestmove a1a1 must come only where
# "perft 1" finds no legal move.
#
# Usage: bench/legal_answers.sh [path/to/vorpent] [answers]
# Prints the counts and exits with status 1 when any answer was illegal.
set -eu
engine=${1:-build/vorpent}
wanted=${2:-600}

starts=(
    "startpos"
    "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
    "fen 2k2r2/2p5/1pq5/p1p1n3/P1P2n1B/1R4Pp/2QR4/6K1 b - - 0 1"
    "fen r3k2r/2q1bppp/p1b1pn2/1p2P3/8/P1N2B2/1PP3PP/R1BQ1R1K b kq - 0 14"
    "fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"
)
clocks=(1000 2500 4000)  # milliseconds on both clocks: budgets of 25 to 220 ms
max_plies=100

coproc PLAYER { "$engine"; }
# Bash warns about a second coprocess; both are read and written in turn.
{ coproc JUDGE { "$engine"; }; } 2>/dev/null
echo uci >&"${PLAYER[1]}"

# Sends the judge's commands, then collects its answer up to "readyok".
judge_reply=""
ask_judge() {
    printf '%s\nisready\n' "$1" >&"${JUDGE[1]}"
    judge_reply=""
    local line
    while IFS= read -r line <&"${JUDGE[0]}"; do
        [ "$line" = readyok ] && return
        judge_reply+="$line"$'\n'
    done
    echo "the judge ended unexpectedly" >&2
    exit 2
}

# True when the moves can be played from the start and leave a legal board.
playable() {
    ask_judge "position $1 moves$2"$'\n'"eval"
    case $judge_reply in *Error* | *Illegal*) return 1 ;; esac
    return 0
}

answers=0 bad_best=0 ponders=0 bad_ponder=0 pvs=0 bad_pv=0 nulls=0 bad_null=0 games=0
while [ "$answers" -lt "$wanted" ]; do
    start=${starts[$((games % ${#starts[@]}))]}
    clock=${clocks[$((games % ${#clocks[@]}))]}
    games=$((games + 1))
    moves=""
    for ((ply = 0; ply < max_plies && answers < wanted; ply++)); do
        printf 'position %s%s\ngo wtime %d btime %d\n' "$start" "${moves:+ moves$moves}" "$clock" "$clock" \
            >&"${PLAYER[1]}"
        pv="" best="" ponder=""
        while IFS= read -r line <&"${PLAYER[0]}"; do
            case $line in
                "info depth "*) pv=" ${line#* pv }" pv=${pv% } ;;
                bestmove*)
                    read -r _ best _ ponder <<<"$line"
                    break
                    ;;
            esac
        done
        [ -n "$best" ] || { echo "the engine ended unexpectedly" >&2; exit 2; }
        answers=$((answers + 1))

        if [ "$best" = a1a1 ]; then
            nulls=$((nulls + 1))
            ask_judge "position $start${moves:+ moves$moves}"$'\n'"perft 1"
            case $judge_reply in *"Nodes: 0 "*) ;; *) bad_null=$((bad_null + 1)) ;; esac
            break
        fi
        if [ -n "$ponder" ]; then
            ponders=$((ponders + 1))
            playable "$start" "$moves $best $ponder" || bad_ponder=$((bad_ponder + 1))
        fi
        if [ "$pv" != " " ] && [ -n "$pv" ]; then
            pvs=$((pvs + 1))
            playable "$start" "$moves$pv" || bad_pv=$((bad_pv + 1))
        fi
        if ! playable "$start" "$moves $best"; then
            bad_best=$((bad_best + 1))
            break
        fi
        moves+=" $best"
    done
done
echo quit >&"${PLAYER[1]}"
echo quit >&"${JUDGE[1]}"
wait

printf 'games %d  answers %d\n' "$games" "$answers"
printf 'illegal bestmove %d of %d\n' "$bad_best" "$((answers - nulls))"
printf 'illegal ponder   %d of %d\n' "$bad_ponder" "$ponders"
printf 'illegal pv line  %d of %d\n' "$bad_pv" "$pvs"
printf 'a1a1 with a legal move %d of %d\n' "$bad_null" "$nulls"
[ $((bad_best + bad_ponder + bad_pv + bad_null)) -eq 0 ]
