#!/usr/bin/env python3
"""Plays an xboard engine as a UCI engine, for match runners that speak only
UCI: bench/strength/xboard_uci.py [--st SECONDS] COMMAND [ARGS...], for
example /usr/games/phalanx -e 60 -b- -l-. Understands uci, isready,
position, quit and go with the clocks (wtime, btime, winc, binc) or
movetime, and ignores the rest. --st gives the engine that many seconds a
move whatever "go" says. Needs python-chess on PYTHONPATH."""
import logging
import sys

import chess
import chess.engine


def main():
    logging.disable(logging.WARNING)  # the engine's chatter outside the protocol
    args = sys.argv[1:]
    fixed = float(args[1]) if args[0] == "--st" else None
    engine = chess.engine.SimpleEngine.popen_xboard(args[2:] if fixed is not None else args)
    board = chess.Board()
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "uci":
            print(f"id name {engine.id.get('name', sys.argv[1])}\nid author unknown\nuciok", flush=True)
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
            args = dict(zip(words[1::2], words[2::2]))
            ms = lambda k: int(args[k]) / 1000 if k in args else None
            limit = chess.engine.Limit(white_clock=ms("wtime"), black_clock=ms("btime"), white_inc=ms("winc"),
                                       black_inc=ms("binc"), time=ms("movetime"))
            if fixed is not None:
                limit = chess.engine.Limit(time=fixed)
            move = engine.play(board, limit, game=board.root()).move
            print(f"bestmove {move.uci() if move else '0000'}", flush=True)
        elif words[0] == "quit":
            break
    engine.quit()


if __name__ == "__main__":
    main()
