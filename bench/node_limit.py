#!/usr/bin/env python3
"""Where "go nodes L" stops on several threads: the node count of the last
line before "bestmove", against L.

For each thread count and each limit, in one engine process in Full UCI,
RUNS searches of "go nodes L" (the signature's positions in turn, the table
cleared before each); prints the count at the stop (median and largest),
the largest overshoot in nodes and in per cent of L, the smallest count, and
the bound the engine must keep, max(1% of L, 10,000). Run it pinned to the
cores it should have:

Usage: taskset -c 0-5 bench/node_limit.py [path/to/vorpent] [threads,...] [limits,...] [runs]
Defaults: build/vorpent, 1,2,8,64,256, 200000,5000000, 5 runs. About two
minutes on six cores. Needs only Python 3.
"""
import re
import statistics
import subprocess
import sys

engine_path = sys.argv[1] if len(sys.argv) > 1 else "build/vorpent"
counts = [int(n) for n in (sys.argv[2] if len(sys.argv) > 2 else "1,2,8,64,256").split(",")]
node_limits = [int(n) for n in (sys.argv[3] if len(sys.argv) > 3 else "200000,5000000").split(",")]
runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5

with open(__file__.rsplit("/", 1)[0] + "/../src/search/bench_positions.inc") as f:
    fens = re.findall(r'^"(.*)",$', f.read(), re.M)


class Engine:
    def __init__(self, threads):
        self.p = subprocess.Popen([engine_path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                  bufsize=1)
        self.send(f"uci\nsetoption name Full UCI value true\nsetoption name Threads value {threads}\nisready")
        self.lines_until("readyok")

    def send(self, text):
        self.p.stdin.write(text + "\n")
        self.p.stdin.flush()

    def lines_until(self, prefix):
        lines = []
        while True:
            line = self.p.stdout.readline()
            if not line:
                sys.exit("the engine ended")
            lines.append(line)
            if line.startswith(prefix):
                return lines

    def quit(self):
        self.send("quit")
        self.p.wait()


def nodes_at_stop(e, fen, limit):
    e.send(f"ucinewgame\nposition fen {fen}\nisready")
    e.lines_until("readyok")
    e.send(f"go nodes {limit}")
    counts = [int(m.group(1)) for line in e.lines_until("bestmove") for m in [re.search(r" nodes (\d+)", line)] if m]
    return counts[-1]


print(f"engine {engine_path}, {runs} searches per row")
print(f"{'threads':>7} {'L':>9} {'median':>10} {'largest':>10} {'over':>8} {'over %':>7} {'smallest':>10} {'bound':>7}")
for threads in counts:
    e = Engine(threads)
    for limit in node_limits:
        stops = [nodes_at_stop(e, fens[i % len(fens)], limit) for i in range(runs)]
        over = max(stops) - limit
        bound = max(limit // 100, 10000)
        print(f"{threads:>7} {limit:>9} {int(statistics.median(stops)):>10} {max(stops):>10} {over:>8} "
              f"{100 * over / limit:>6.2f}% {min(stops):>10} {bound:>7}", flush=True)
    e.quit()
