#!/usr/bin/env python3
"""Openings for self-play: positions a few random plies from the start.

The engine plays the same game from the same position every time, so the
games of bench/wdl/games.sh need many different starts. Each opening is the
start position after PLIES uniformly random legal moves (fixed seed, so the
file is the same on every run), kept only if it is new and the engine's own
short search finds it roughly balanced: a lost position from move five
teaches the model little about the scores of real games.

Prints the openings as EPD lines, one a line, on standard output.

Usage: PYTHONPATH=<python-chess> bench/wdl/openings.py [engine] [options]
  needs python-chess (1.11 or later) on PYTHONPATH
  engine     Vorpent binary (build/vorpent)
Options: --count N (openings, 1100), --plies P (random plies, 8),
--nodes N (nodes of the balance search, 20000), --margin CP (largest
|score| kept, 100), --seed S (1).
"""
import argparse
import random
import sys

import chess
import chess.engine


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("engine", nargs="?", default="build/vorpent")
    ap.add_argument("--count", type=int, default=1100)
    ap.add_argument("--plies", type=int, default=8)
    ap.add_argument("--nodes", type=int, default=20000)
    ap.add_argument("--margin", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()

    rng = random.Random(a.seed)
    seen = set()
    tried = 0
    with chess.engine.SimpleEngine.popen_uci(a.engine) as engine:
        while len(seen) < a.count:
            tried += 1
            board = chess.Board()
            for _ in range(a.plies):
                moves = list(board.legal_moves)
                if not moves:
                    break
                board.push(rng.choice(moves))
            if board.is_game_over() or board.ply() != a.plies:
                continue
            epd = board.epd()
            if epd in seen:
                continue
            # A fresh table for each position, so that the verdict does not
            # depend on the positions tried before it.
            engine.configure({"Clear Hash": None})
            info = engine.analyse(board, chess.engine.Limit(nodes=a.nodes))
            score = info["score"].relative
            if score.is_mate() or abs(score.score()) > a.margin:
                continue
            seen.add(epd)
            print(epd, flush=True)
    print(f"{len(seen)} openings kept of {tried} tried", file=sys.stderr)


if __name__ == "__main__":
    main()
