#!/usr/bin/env python3
"""Writes an EPD book of balanced openings for strength matches: from the
start, a few plies drawn at random among the legal moves (fixed seed), kept
when Stockfish at a fixed depth scores the position within a small window.
The same seed, count and Stockfish give the same book.

Usage: bench/make_book.py [--count 300] [--plies 6] [--seed 1] [--depth 10]
                          [--window 50] [--stockfish /usr/games/stockfish] OUT.epd
Needs python-chess (1.11 or later) importable, e.g. through PYTHONPATH.
"""
import argparse
import random
import sys

import chess
import chess.engine


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out")
    ap.add_argument("--count", type=int, default=300)
    ap.add_argument("--plies", type=int, default=6)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--depth", type=int, default=10)
    ap.add_argument("--window", type=int, default=50, help="largest |score| in centipawns kept")
    ap.add_argument("--stockfish", default="/usr/games/stockfish")
    args = ap.parse_args()

    rng = random.Random(args.seed)
    seen = set()
    book = []
    tried = 0
    with chess.engine.SimpleEngine.popen_uci(args.stockfish) as sf:
        sf.configure({"Threads": 1, "Hash": 16})
        while len(book) < args.count:
            tried += 1
            board = chess.Board()
            for _ in range(args.plies):
                moves = list(board.legal_moves)
                if not moves:
                    break
                # Sorted so that the draw does not depend on generation order.
                moves.sort(key=lambda m: m.uci())
                board.push(rng.choice(moves))
            if board.is_game_over() or board.epd() in seen:
                continue
            seen.add(board.epd())
            # A fresh hash per position, so that each score depends on that position only.
            info = sf.analyse(board, chess.engine.Limit(depth=args.depth), game=object())
            score = info["score"].white()
            if score.is_mate() or abs(score.score()) > args.window:
                continue
            book.append(board.epd())
    with open(args.out, "w") as f:
        for epd in book:
            f.write(epd + "\n")
    print(f"{len(book)} openings of {tried} tried written to {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
