#!/usr/bin/env bash
# The beginner levels' calibration as docs/strength.md gives it: a chain of
# matches down from Stockfish's UCI_Elo floor of 1350, through Stockfish at
# Skill Level 0 searching one ply a move and Phalanx's easiest level, to the
# levels below 1350; then the lowest level against a random mover.
#
# Usage: FASTCHESS=<fastchess> PYTHONPATH=<python-chess> \
#            bench/strength/chain.sh [engine] [out-dir]
#   engine   Vorpent binary (build/vorpent)
#   out-dir  where the games go (strength-chain)
#   CONCURRENCY=N plays N games at once (1); keep it below the cores, since
#   the games against Stockfish at UCI_Elo 1350 run on its clock.
# Needs Stockfish (/usr/games/stockfish, or $STOCKFISH) and Phalanx
# (/usr/games/phalanx) from Debian. About five hours on one core, most of it
# Phalanx's second a move.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
engine=$(realpath "${1:-build/vorpent}")
out=${2:-strength-chain}
ladder() { python3 "$here/ladder.py" --engine "$engine" --concurrency "${CONCURRENCY:-1}" --pgn-dir "$out" "$@"; }
# Each pair: the first player is rated from the second, which is rated already.
chain=(
    sf0-d1 sf-1350
    vorpent-1350 sf0-d1
    vorpent-1100 sf0-d1
    vorpent-850 sf0-d1
    vorpent-500 sf0-d1
)
phalanx=(
    phalanx-e99 sf0-d1
    vorpent-500 phalanx-e99
    vorpent-850 phalanx-e99
)
ladder --games 200 "${chain[@]}"
ladder --games 100 "${phalanx[@]}"
ladder --games 40 vorpent-500 random
# Anchored on Stockfish's UCI_Elo 1350, then on this engine's level 1350,
# which the matches against Stockfish itself put at 1350.
rest=("${chain[@]:4}" "${phalanx[@]}")
# A level met twice prints a row for each path; the later row is a check.
ladder --rate "$out" --anchor sf-1350=1350 "${chain[@]}" "${phalanx[@]}"
ladder --rate "$out" --anchor vorpent-1350=1350 sf0-d1 vorpent-1350 "${rest[@]}"
