#!/usr/bin/env bash
# Shows that two builds play the levels alike: for each level and position,
# in both protocol modes, the whole output of a search with the time and the
# node rate masked, and its node count and move, side by side.
#
# Usage: bench/strength/same_levels.sh OLD_ENGINE NEW_ENGINE [ELO ...]
#   ELO defaults to 1350 1500 1700 1900 2000. The levels search on a clock
#   long enough that their node count ends the search; at 2000 (full
#   strength) the search goes to depth 9 instead. The node count shown is
#   the largest the output names. Exits 1 on a difference.
set -euo pipefail
old=$1 new=$2
shift 2
elos=("${@:-1350 1500 1700 1900 2000}")
read -r -a elos <<<"${elos[*]}"
positions=(
    "startpos"
    "startpos moves e2e4 c7c5 g1f3 d7d6"
    "fen r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4"
    "fen r2q1rk1/pp2bppp/2n1bn2/3p4/3N4/2N1B3/PPP1BPPP/R2Q1RK1 w - - 6 11"
    "fen 8/5pk1/6p1/3R4/5P1P/r5P1/5K2/8 b - - 3 45"
)
run() {  # engine mode elo position: the whole output, the answer awaited before "quit"
    local setup="uci"
    [ "$2" = full ] && setup+=$'\nsetoption name Full UCI value true'
    local go="go wtime 600000 btime 600000"
    [ "$3" = 2000 ] && go="go depth 9"
    python3 - "$1" "$setup
setoption name UCI_LimitStrength value true
setoption name UCI_Elo value $3
position $4
$go" <<'PY' | sed -E 's/(time|nps) [0-9]+/\1 #/g; s/(Time|Nps): [0-9.]+/\1: #/g' |
import subprocess, sys
p = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
p.stdin.write(sys.argv[2] + "\n")
p.stdin.flush()
for line in p.stdout:
    sys.stdout.write(line)
    if line.startswith("bestmove"):
        break
p.stdin.write("quit\n")
p.stdin.flush()
sys.stdout.write(p.stdout.read())
p.wait()
PY
        grep -v '^option name UCI_Elo '  # its range is the one line meant to differ
}
status=0
for mode in plain full; do
    for elo in "${elos[@]}"; do
        for p in "${positions[@]}"; do
            a=$(run "$old" "$mode" "$elo" "$p") b=$(run "$new" "$mode" "$elo" "$p")
            nodes=$(grep -o 'nodes [0-9]*' <<<"$b" | cut -d' ' -f2 | sort -n | tail -1 || true)
            move=$(grep -o '^bestmove [a-h1-8qrbn]*' <<<"$b" | cut -d' ' -f2 || true)
            if [ "$a" = "$b" ]; then same=same; else same=DIFFERENT; status=1; fi
            printf '%-5s %4s  %-60.60s  nodes %9s  move %-5s  %s\n' "$mode" "$elo" "$p" "${nodes:--}" "${move:--}" "$same"
        done
    done
done
exit $status
