#!/usr/bin/env python3
"""Chess960 move generation against a reference engine, move by move.

Drives Vorpent (console commands after 'setoption name UCI_Chess960 value
true': 'setboard <fen>', 'divide N') and a reference UCI engine ('position
fen', 'go perft N') over the same positions, and compares the set of root
moves and each move's leaf count, not only the totals:

  - the 960 start positions, once with Shredder-FEN castling fields (HAha,
    HFhf, ...) and once with X-FEN ones (KQkq);
  - Double Fischer Random starts: a different back rank for each side;
  - positions reached from both kinds of start by random legal moves, the
    walk leaning toward moves that clear the first ranks so that many keep a
    castling right with a legal castling at the root while others have lost
    some; each in its Shredder-FEN and its X-FEN form.

Prints the positions compared, the depths and the mismatches; exits 1 on any
mismatch.

Usage: tools/chess960_perft.py [engine] [reference] [options]
  engine     Vorpent binary (build/vorpent)
  reference  reference engine (/usr/games/stockfish)
Options: --depth D (start positions, 4), --dfrc N (Double Fischer Random
starts, 120), --random N (random positions, 240), --random-depth D (4),
--deep N (how many of the random positions go one ply deeper, 40),
--seed S (1), --quick (a small sample of everything, for a first look).
"""
import argparse
import random
import subprocess
import sys
import time

KNIGHT_PAIRS = [(0, 1), (0, 2), (0, 3), (0, 4), (1, 2), (1, 3), (1, 4), (2, 3), (2, 4), (3, 4)]


def start_rank(n):
    """The back rank of Chess960 start position n (0..959); 518 is RNBQKBNR."""
    rank = [None] * 8
    n, light = divmod(n, 4)
    rank[2 * light + 1] = "B"
    n, dark = divmod(n, 4)
    rank[2 * dark] = "B"
    n, queen = divmod(n, 6)
    rank[[i for i in range(8) if rank[i] is None][queen]] = "Q"
    empty = [i for i in range(8) if rank[i] is None]
    for k in KNIGHT_PAIRS[n]:
        rank[empty[k]] = "N"
    for i, piece in zip([i for i in range(8) if rank[i] is None], "RKR"):
        rank[i] = piece
    return "".join(rank)


def shredder_rights(white_rank, black_rank):
    """HAha-style field: each side's rook files, king side first."""
    field = ""
    for rank, base in ((white_rank, "A"), (black_rank, "a")):
        rooks = [i for i, p in enumerate(rank) if p == "R"]
        field += chr(ord(base) + rooks[1]) + chr(ord(base) + rooks[0])
    return field


def start_fen(white_rank, black_rank, rights):
    return f"{black_rank.lower()}/pppppppp/8/8/8/8/PPPPPPPP/{white_rank} w {rights} - 0 1"


def back_ranks(fen):
    """The first and the eighth rank of a FEN as 8-character strings."""
    rows = fen.split()[0].split("/")

    def expand(row):
        return "".join("." * int(c) if c.isdigit() else c for c in row)

    return expand(rows[7]), expand(rows[0])


def to_xfen(fen):
    """The same position with X-FEN castling: K or Q where the right's rook is
    the outermost one on its side of the king, the file letter otherwise."""
    fields = fen.split()
    if fields[2] == "-":
        return fen
    white, black = back_ranks(fen)
    out = ""
    for c in fields[2]:
        rank, rook, king = (white, "R", "K") if c.isupper() else (black, "r", "k")
        f = ord(c.upper()) - ord("A")
        k = rank.index(king)
        if f > k:
            outer = all(rank[g] != rook for g in range(f + 1, 8))
            letter = "K"
        else:
            outer = all(rank[g] != rook for g in range(0, f))
            letter = "Q"
        if outer:
            out += letter if c.isupper() else letter.lower()
        else:
            out += c
    fields[2] = out
    return " ".join(fields)


class Process:
    def __init__(self, command):
        self.p = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, text):
        self.p.stdin.write(text + "\n")
        self.p.stdin.flush()

    def line(self):
        text = self.p.stdout.readline()
        if not text:
            raise RuntimeError("engine closed its output")
        return text.rstrip("\n")

    def close(self):
        try:
            self.send("quit")
            self.p.wait(timeout=10)
        except Exception:
            self.p.kill()


def parse_counts(lines):
    counts = {}
    for line in lines:
        move, _, n = line.partition(":")
        counts[move.strip()] = int(n)
    return counts


class Vorpent(Process):
    def __init__(self, path):
        super().__init__([path])
        self.send("setoption name UCI_Chess960 value true")

    def divide(self, fen, depth):
        self.send(f"setboard {fen}")
        self.send(f"divide {depth}")
        lines = []
        while True:
            line = self.line()
            if line.startswith("Total:"):
                return parse_counts(lines), int(line.split()[1])
            if ": " in line and len(line.split(":")[0]) in (4, 5):
                lines.append(line)
            elif line.strip() and not line.startswith("\t"):
                raise RuntimeError(f"unexpected line from the engine: {line!r} after setboard {fen}")


class Reference(Process):
    def __init__(self, path):
        super().__init__([path])
        self.send("uci")
        while self.line() != "uciok":
            pass
        self.send("setoption name UCI_Chess960 value true")
        self.send("setoption name Threads value 1")
        self.send("isready")
        while self.line() != "readyok":
            pass

    def perft(self, fen, depth):
        self.send(f"position fen {fen}")
        self.send(f"go perft {depth}")
        lines = []
        while True:
            line = self.line()
            if line.startswith("Nodes searched:"):
                return parse_counts(lines), int(line.split()[2])
            if ": " in line:
                lines.append(line)

    def legal_moves(self, fen):
        return sorted(self.perft(fen, 1)[0])

    def fen_after(self, fen, moves):
        self.send(f"position fen {fen} moves {' '.join(moves)}")
        self.send("d")
        result = None
        while True:
            line = self.line()
            if line.startswith("Fen: "):
                result = line[5:]
            if line.startswith("Checkers:"):
                return result


def is_castle(fen, move):
    """King takes own rook: the text Chess960 castling is written in."""
    rows = fen.split()[0].split("/")
    board = {}
    for r, row in enumerate(rows):
        f = 0
        for c in row:
            if c.isdigit():
                f += int(c)
            else:
                board[(f, 7 - r)] = c
                f += 1
    a = board.get((ord(move[0]) - 97, int(move[1]) - 1))
    b = board.get((ord(move[2]) - 97, int(move[3]) - 1))
    return a in ("K", "k") and b is not None and b.lower() == "r" and a.isupper() == b.isupper()


def piece_on(fen, square):
    rows = fen.split()[0].split("/")
    row = "".join("." * int(c) if c.isdigit() else c for c in rows[7 - (int(square[1]) - 1)])
    return row[ord(square[0]) - 97]


def random_position(reference, start, rng):
    """A walk of random legal moves from start. It leans toward moves of the
    pieces that stand between the kings and their rooks, so that castling
    paths open, and stops early at half the positions that have a castling
    at the root; kings and rooks still move now and then and lose rights."""
    fen = start
    for _ in range(rng.randint(4, 30)):
        moves = reference.legal_moves(fen)
        if not moves:
            return None
        if any(is_castle(fen, m) for m in moves) and rng.random() < 0.5:
            return fen
        weights = []
        for m in moves:
            piece = piece_on(fen, m[:2]).upper()
            if is_castle(fen, m):
                weights.append(0.5)
            elif piece in "KR":
                weights.append(1.0)
            elif m[1] in "18":
                weights.append(8.0)
            else:
                weights.append(1.0)
        fen = reference.fen_after(fen, [rng.choices(moves, weights)[0]])
    return fen if reference.legal_moves(fen) else None


def compare(vorpent, reference, fen, depth, report):
    ours, our_total = vorpent.divide(fen, depth)
    theirs, their_total = reference.perft(fen, depth)
    if ours == theirs and our_total == their_total:
        return True
    missing = sorted(set(theirs) - set(ours))
    extra = sorted(set(ours) - set(theirs))
    differ = sorted(m for m in set(ours) & set(theirs) if ours[m] != theirs[m])
    report.append(f"MISMATCH depth {depth}: {fen}\n  totals {our_total} vs {their_total}; "
                  f"missing {missing}; extra {extra}; "
                  f"counts {[(m, ours[m], theirs[m]) for m in differ]}")
    return False


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("engine", nargs="?", default="build/vorpent")
    ap.add_argument("reference", nargs="?", default="/usr/games/stockfish")
    ap.add_argument("--depth", type=int, default=4)
    ap.add_argument("--dfrc", type=int, default=120)
    ap.add_argument("--random", type=int, default=240)
    ap.add_argument("--random-depth", type=int, default=4)
    ap.add_argument("--deep", type=int, default=40)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--quick", action="store_true")
    args = ap.parse_args()

    ranks = [start_rank(n) for n in range(960)]
    assert ranks[518] == "RNBQKBNR" and len(set(ranks)) == 960
    rng = random.Random(args.seed)
    starts = range(960)
    if args.quick:
        starts = sorted(rng.sample(range(960), 40))
        args.dfrc, args.random, args.deep = 10, 20, 4

    vorpent = Vorpent(args.engine)
    reference = Reference(args.reference)
    report = []
    tally = {}
    t0 = time.time()

    def run(kind, fen, depth):
        ok = compare(vorpent, reference, fen, depth, report)
        n, bad, depths = tally.get(kind, (0, 0, set()))
        tally[kind] = (n + 1, bad + (0 if ok else 1), depths | {depth})

    for n in starts:
        r = ranks[n]
        run("960 starts, Shredder-FEN", start_fen(r, r, shredder_rights(r, r)), args.depth)
        run("960 starts, X-FEN", start_fen(r, r, "KQkq"), args.depth)

    dfrc = []
    while len(dfrc) < args.dfrc:
        w, b = rng.sample(range(960), 2)
        dfrc.append((ranks[w], ranks[b]))
    for w, b in dfrc:
        run("Double Fischer Random starts", start_fen(w, b, shredder_rights(w, b)), args.depth)

    with_castle = 0
    rights_lost = 0
    made = 0
    while made < args.random:
        if made % 2 == 0:
            r = ranks[rng.randrange(960)]
            start = start_fen(r, r, shredder_rights(r, r))
        else:
            w, b = rng.sample(range(960), 2)
            start = start_fen(ranks[w], ranks[b], shredder_rights(ranks[w], ranks[b]))
        fen = random_position(reference, start, rng)
        if fen is None:
            continue
        if any(is_castle(fen, m) for m in reference.legal_moves(fen)):
            with_castle += 1
        if len(fen.split()[2].replace("-", "")) < 4:
            rights_lost += 1
        depth = args.random_depth + (1 if made < args.deep else 0)
        run("random positions, Shredder-FEN", fen, depth)
        run("random positions, X-FEN", to_xfen(fen), depth)
        made += 1

    vorpent.close()
    reference.close()
    for line in report:
        print(line)
    total = sum(n for n, _, _ in tally.values())
    mismatches = sum(bad for _, bad, _ in tally.values())
    for kind, (n, bad, depths) in tally.items():
        print(f"{kind:34s} positions {n:5d}  depth {'/'.join(map(str, sorted(depths)))}  mismatches {bad}")
    print(f"random positions: {with_castle} of {made} with a legal castling at the root, "
          f"{rights_lost} with some castling right lost")
    print(f"positions compared {total}  mismatches {mismatches}  ({time.time() - t0:.0f} s)")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
