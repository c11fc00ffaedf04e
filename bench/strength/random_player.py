#!/usr/bin/env python3
"""A UCI player that plays a uniformly random legal move: the bottom rung of
the beginner levels' calibration. Needs python-chess on PYTHONPATH.
--seed N fixes its choices (default: a new seed each run)."""
import random
import sys

import chess


def main():
    rng = random.Random(int(sys.argv[sys.argv.index("--seed") + 1]) if "--seed" in sys.argv else None)
    board = chess.Board()
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "uci":
            print("id name random-mover\nid author none\nuciok", flush=True)
        elif words[0] == "isready":
            print("readyok", flush=True)
        elif words[0] == "position":
            if words[1] == "startpos":
                board = chess.Board()
                rest = words[2:]
            else:
                fen_end = words.index("moves") if "moves" in words else len(words)
                board = chess.Board(" ".join(words[2:fen_end]))
                rest = words[fen_end:]
            for uci in rest[1:]:
                board.push_uci(uci)
        elif words[0] == "go":
            moves = list(board.legal_moves)
            print(f"bestmove {rng.choice(moves).uci() if moves else '0000'}", flush=True)
        elif words[0] == "quit":
            return


if __name__ == "__main__":
    main()
