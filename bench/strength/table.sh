#!/usr/bin/env bash
# The strength levels' calibration as docs/strength.md's table gives it: each
# calibrated level against Stockfish at the same UCI_Elo (200 games at
# 10+0.1), neighbouring levels head to head (40 games), and the share of
# blundered moves of every player, by Stockfish at depth 10.
#
# Usage: FASTCHESS=<fastchess> PYTHONPATH=<python-chess> \
#            bench/strength/table.sh [engine] [out-dir]
#   engine   Vorpent binary (build/vorpent)
#   out-dir  where the games go (strength-games)
#   CONCURRENCY=N plays N games at once (1); keep it below the cores, since
#   a game that waits for the processor loses time on its clock.
# About three hours on one core. The matches are bench/strength/calibrate.py
# runs, the blunder count bench/strength/blunder_share.py.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
engine=$(realpath "${1:-build/vorpent}")
out=${2:-strength-games}
mkdir -p "$out"
cd "$out"
match() {
    python3 "$here/calibrate.py" --engine "$engine" --overhead 200 \
        --concurrency "${CONCURRENCY:-1}" "$@"
}
for level in 1400 1700 2000; do
    match --games 200 --pgn "v$level.pgn" "$level" "$level"
done
match --games 40 --pgn h1700-1400.pgn --versus 1700 1400
match --games 40 --pgn h2000-1700.pgn --versus 2000 1700
python3 "$here/blunder_share.py" --games 60 v1400.pgn v1700.pgn v2000.pgn
