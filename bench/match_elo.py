#!/usr/bin/env python3
"""The Elo of one engine over the games of one or more PGN files, with its
95% interval by game pairs: a match's shards, played side by side, read as
one match.

Usage: bench/match_elo.py NAME GAMES.pgn [GAMES.pgn ...]
  NAME  the engine's name in the White and Black tags (threads-2)

Games of one file with the same Round tag are a pair (one opening with
both colours, as fastchess plays them with -repeat); a pair's two results
are one sample, so an opening's bias does not widen the interval. A pair
that misses its second game counts as a pair of one. Games that ended on
time or by an illegal move are counted apart as well. Then, from the
comments fastchess writes after each move ({score/depth seconds}), each
engine's mean time and depth per move over the parts of the game: a side
that spends its clock early plays the middle game on less.
"""
import math
import re
import sys
from collections import defaultdict

TAG = re.compile(r'^\[(\w+) "(.*)"\]$')
MOVE_COMMENT = re.compile(r"\{[^/}]*/(\d+) ([\d.]+)s\}")
# The parts of a game, by the mover's move number, for the time per move.
PARTS = ((1, 10), (11, 30), (31, 60), (61, 10000))


def games_of(path):
    """Each game's tags, with its move text under the key "moves"."""
    game = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = TAG.match(line.strip())
            if m:
                if m.group(1) == "Event" and game:
                    yield game
                    game = {}
                game[m.group(1)] = m.group(2)
            else:
                game["moves"] = game.get("moves", "") + " " + line.strip()
    if game:
        yield game


def score_of(game, name):
    """The named engine's score in this game, or None if it did not play
    or the game has no result."""
    result = game.get("Result")
    points = {"1-0": 1.0, "0-1": 0.0, "1/2-1/2": 0.5}.get(result)
    if points is None:
        return None
    if game.get("White") == name:
        return points
    if game.get("Black") == name:
        return 1.0 - points
    return None


def elo(score):
    score = min(max(score, 1e-6), 1 - 1e-6)
    return -400 * math.log10(1 / score - 1)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    name = sys.argv[1]
    pairs = defaultdict(list)
    wins = draws = losses = 0
    endings = defaultdict(int)
    # (player, part) -> [moves, seconds, depth]
    spent = defaultdict(lambda: [0, 0.0, 0])
    for path in sys.argv[2:]:
        for game in games_of(path):
            for i, (depth, seconds) in enumerate(MOVE_COMMENT.findall(game.get("moves", ""))):
                player = game.get("White") if i % 2 == 0 else game.get("Black")
                number = i // 2 + 1
                part = next(p for p in PARTS if p[0] <= number <= p[1])
                entry = spent[(player, part)]
                entry[0] += 1
                entry[1] += float(seconds)
                entry[2] += int(depth)
            s = score_of(game, name)
            if s is None:
                continue
            pairs[(path, game.get("Round", "?"))].append(s)
            wins += s == 1.0
            draws += s == 0.5
            losses += s == 0.0
            ending = game.get("Termination", "normal")
            if ending != "normal":
                outcome = {0.0: f", lost by {name}", 1.0: f", won by {name}"}.get(s, "")
                endings[f"{ending}{outcome}"] += 1
    samples = [sum(p) / len(p) for p in pairs.values()]
    n = len(samples)
    if n == 0:
        sys.exit(f"no games of {name}")
    mean = sum(samples) / n
    var = sum((x - mean) ** 2 for x in samples) / (n - 1) if n > 1 else 0.0
    half = 1.96 * math.sqrt(var / n)
    print(f"{name}: {wins + draws + losses} games, {n} pairs: +{wins} ={draws} -{losses}")
    print(f"score {mean:.4f}: {elo(mean):+.1f} Elo, 95% interval {elo(mean - half):+.1f} to {elo(mean + half):+.1f}")
    for ending, count in sorted(endings.items()):
        print(f"ended by {ending}: {count}")
    for player in sorted({p for p, _ in spent}):
        parts = []
        for part in PARTS:
            moves, seconds, depth = spent.get((player, part), (0, 0.0, 0))
            if moves:
                last = f"-{part[1]}" if part[1] < 10000 else "+"
                parts.append(f"moves {part[0]}{last}: {seconds / moves:.3f} s, depth {depth / moves:.2f}")
        print(f"{player}: " + "; ".join(parts))


if __name__ == "__main__":
    main()
