#!/usr/bin/env python3
"""Threads N against Threads 1 on the signature's ten positions, in one run:
each position is searched to a fixed depth on one thread, then on N, in
fresh processes with a cleared table; prints each position's time to the
depth and node rate, then the medians of the ratios (N over 1 for the node
rate, 1 over N for the time). Full UCI, so the time and the node rate come
from the engine's own last line.

Usage: bench/threads_scaling.py [vorpent] [threads] [depth] [rounds]
"""
import re
import statistics
import subprocess
import sys

engine = sys.argv[1] if len(sys.argv) > 1 else "build/vorpent"
threads = int(sys.argv[2]) if len(sys.argv) > 2 else 2
depth = int(sys.argv[3]) if len(sys.argv) > 3 else 11
rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 1

with open(__file__.rsplit("/", 1)[0] + "/../src/search/bench_positions.inc") as f:
    fens = re.findall(r'^"(.*)",$', f.read(), re.M)


def search(fen, n):
    """(milliseconds, nodes) of the search to the depth on n threads."""
    p = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    p.stdin.write(f"uci\nsetoption name Full UCI value true\nsetoption name Hash value 64\n"
                  f"setoption name Threads value {n}\nisready\n")
    p.stdin.flush()
    for line in p.stdout:
        if line.startswith("readyok"):
            break
    p.stdin.write(f"position fen {fen}\ngo depth {depth}\n")
    p.stdin.flush()
    last = None
    for line in p.stdout:
        if line.startswith("info depth") and " time " in line:
            last = line
        if line.startswith("bestmove"):
            break
    p.stdin.write("quit\n")
    p.stdin.flush()
    p.wait()
    ms = int(re.search(r" time (\d+)", last).group(1))
    nodes = int(re.search(r" nodes (\d+)", last).group(1))
    return max(ms, 1), nodes


speedups, rates = [], []
print(f"depth {depth}, Threads {threads} against 1, {rounds} round(s)")
print(f"{'position':>8} {'ms(1)':>8} {'ms(N)':>8} {'speed-up':>9} {'nps(1)':>10} {'nps(N)':>10} {'ratio':>6}")
for r in range(rounds):
    for i, fen in enumerate(fens):
        ms1, n1 = search(fen, 1)
        msn, nn = search(fen, threads)
        nps1, npsn = n1 * 1000 // ms1, nn * 1000 // msn
        speedups.append(ms1 / msn)
        rates.append(npsn / nps1)
        print(f"{i + 1:>8} {ms1:>8} {msn:>8} {ms1 / msn:>9.2f} {nps1:>10} {npsn:>10} {npsn / nps1:>6.2f}")
print(f"median time-to-depth speed-up: {statistics.median(speedups):.2f}")
print(f"median node-rate ratio:        {statistics.median(rates):.2f}")
