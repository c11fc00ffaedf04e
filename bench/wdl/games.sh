#!/bin/bash
# Self-play games of the engine, with its score after every move, for fitting
# the win/draw/loss model (bench/wdl/fit.py).
#
# Usage: FASTCHESS=path/to/fastchess bench/wdl/games.sh [engine] [out-dir] [openings]
#   FASTCHESS  the fastchess binary
#   engine     Vorpent binary (build/vorpent)
#   out-dir    where the openings and the games go (wdl-games); the games are
#              appended to out-dir/games.pgn
#   openings   how many openings, each played with both colours (1100)
# The openings come from bench/wdl/openings.py, which needs python-chess on
# PYTHONPATH; an existing out-dir/openings.epd is used as it is.
#
# Settings and why:
#  - a fixed 25000 nodes a move: close to the strength of fast play, but every
#    game replays exactly, whatever else the machine is doing, and a score
#    means the same thing in every game;
#  - the same binary on both sides, Full UCI on, the table cleared by the
#    new game as in real play;
#  - no resign or draw adjudication: the results must come from the board,
#    not from the scores the model is fitted to; the engine's own draw rules
#    (repetition, fifty moves, no mating material) end the long games;
#  - one game at a time under nice, since the machine is shared; the node
#    limit keeps the games the same anyway.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
fastchess=${FASTCHESS:?set FASTCHESS to the fastchess binary}
engine=$(realpath "${1:-build/vorpent}")
out=${2:-wdl-games}
count=${3:-1100}
nodes=25000

mkdir -p "$out"
if [ ! -s "$out/openings.epd" ]; then
    nice -n 5 python3 "$here/openings.py" "$engine" --count "$count" >"$out/openings.epd.part"
    mv "$out/openings.epd.part" "$out/openings.epd"
fi
have=$(wc -l <"$out/openings.epd")
[ "$have" -ge "$count" ] || { echo "only $have openings in $out/openings.epd" >&2; exit 2; }

nice -n 5 "$fastchess" \
    -engine cmd="$engine" name=vorpent-a \
    -engine cmd="$engine" name=vorpent-b \
    -each proto=uci nodes=$nodes tc=inf "option.Full UCI=true" option.Hash=16 \
    -openings file="$out/openings.epd" format=epd order=sequential \
    -rounds "$count" -repeat -concurrency 1 \
    -pgnout file="$out/games.pgn" \
    -ratinginterval 50 -recover
