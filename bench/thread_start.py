#!/usr/bin/env python3
"""How soon a search on many threads starts and listens, as a GUI sees it.

For each thread count, in one engine process in Full UCI: the time from
writing "go movetime 50" to reading "bestmove" (RUNS searches, each sent
with its "position" as soon as the last answer arrived, as a GUI playing
itself would), then RUNS searches of "go infinite" during which "isready"
is sent 100 ms in and "stop" 100 ms after "readyok": the time to "readyok"
and to "bestmove". Prints the median and the largest of each.
Run it pinned to the cores it should have, e.g. two:

Usage: taskset -c 4,5 bench/thread_start.py [path/to/vorpent] [threads,...] [runs]
Defaults: build/vorpent, 1,8,64,256, 20 runs. About 10 s a thread count on
the current engine (minutes for an engine whose start waits for its threads).
Needs only Python 3. Times are wall-clock through pipes.
"""
import statistics
import subprocess
import sys
import time

engine_path = sys.argv[1] if len(sys.argv) > 1 else "build/vorpent"
counts = [int(n) for n in (sys.argv[2] if len(sys.argv) > 2 else "1,8,64,256").split(",")]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20

# Positions of the opening and the middle game, one per search.
POSITIONS = [
    "startpos",
    "startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6",
    "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8",
]


class Engine:
    def __init__(self, threads):
        self.p = subprocess.Popen([engine_path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                  bufsize=1)
        self.send("uci")
        self.wait_for("uciok")
        self.send("setoption name Full UCI value true")
        self.send(f"setoption name Threads value {threads}")
        self.ready()

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def wait_for(self, prefix):
        while True:
            line = self.p.stdout.readline()
            if not line:
                sys.exit("the engine ended")
            if line.startswith(prefix):
                return line

    def ready(self):
        self.send("isready")
        self.wait_for("readyok")

    def quit(self):
        self.send("quit")
        self.p.wait()


def ms_since(t):
    return (time.monotonic() - t) * 1000


def summary(values):
    return f"{statistics.median(values):8.1f} {max(values):8.1f}"


print(f"engine {engine_path}, {runs} runs per figure; milliseconds, median and largest")
print(f"{'threads':>7}  {'movetime 50':>17}  {'isready':>17}  {'stop':>17}")
for threads in counts:
    e = Engine(threads)
    answers, ready, stop = [], [], []
    for i in range(runs):
        e.send("position " + POSITIONS[i % len(POSITIONS)])
        t = time.monotonic()
        e.send("go movetime 50")
        e.wait_for("bestmove")
        answers.append(ms_since(t))
    for i in range(runs):
        e.send("position " + POSITIONS[i % len(POSITIONS)])
        e.ready()
        e.send("go infinite")
        time.sleep(0.1)
        t = time.monotonic()
        e.send("isready")
        e.wait_for("readyok")
        ready.append(ms_since(t))
        time.sleep(0.1)
        t = time.monotonic()
        e.send("stop")
        e.wait_for("bestmove")
        stop.append(ms_since(t))
    e.quit()
    print(f"{threads:>7}  {summary(answers)}  {summary(ready)}  {summary(stop)}", flush=True)
