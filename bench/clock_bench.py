#!/usr/bin/env python3
"""Answer times of the engine in Full UCI, as a GUI sees them.

Plays many short "go" commands with tiny clocks and increments and reports
the largest overrun of the clock: the time from writing "go" to reading
"bestmove", minus the mover's clock (an answer after the clock ran out has
a positive overrun). Then times "go movetime T" and reports the spread of
the answers around T.

Usage: bench/clock_bench.py [path/to/vorpent] [clocked-go-commands]
Environment: MOVETIME_RUNS (answers per move time, 20), OVERHEAD (the
Move Overhead option, the engine's default 10 ms when unset).
Times are wall-clock through pipes, so a loaded machine widens them.
"""
import os
import random
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
engine_path = sys.argv[1] if len(sys.argv) > 1 else "build/vorpent"
clocked_runs = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
movetime_runs = int(os.environ.get("MOVETIME_RUNS", "20"))

# Positions of every phase: the tactical suite's, one per "go".
with open(os.path.join(here, "..", "tests", "data", "wac.epd")) as f:
    fens = [" ".join(line.split()[:4]) + " 0 1" for line in f if line.strip()]

engine = subprocess.Popen([engine_path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)


def send(line):
    engine.stdin.write(line + "\n")
    engine.stdin.flush()


def wait_for(prefix):
    while True:
        line = engine.stdout.readline()
        if not line:
            sys.exit("the engine ended")
        if line.startswith(prefix):
            return line


send("uci")
wait_for("uciok")
send("setoption name Full UCI value true")
if "OVERHEAD" in os.environ:
    send("setoption name Move Overhead value " + os.environ["OVERHEAD"])
send("isready")
wait_for("readyok")


def answer_ms(position, go):
    """Milliseconds from writing the go command to reading the bestmove line."""
    send("position " + position)
    send("isready")
    wait_for("readyok")
    start = time.perf_counter()
    send(go)
    line = wait_for("bestmove")
    took = (time.perf_counter() - start) * 1000
    if line.split()[1] == "0000":
        return None
    return took


rng = random.Random(1)
clocks = [1, 2, 3, 5, 10, 20, 50, 100, 200, 500, 1000, 3000]
increments = [0, 0, 10, 100, 1000]
worst = None
late = 0
answered = 0
for i in range(clocked_runs):
    fen = fens[i % len(fens)]
    clock = rng.choice(clocks)
    inc = rng.choice(increments)
    mtg = rng.choice([0, 0, 0, 1, 5, 40])
    go = f"go wtime {clock} btime {clock} winc {inc} binc {inc}" + (f" movestogo {mtg}" if mtg else "")
    took = answer_ms("fen " + fen, go)
    if took is None:
        continue
    answered += 1
    overrun = took - clock
    if overrun > 0:
        late += 1
    if worst is None or overrun > worst[0]:
        worst = (overrun, took, go)

print(f"clocked go commands      {answered} answered")
print(f"largest overrun          {worst[0]:+.2f} ms  ({worst[1]:.2f} ms for: {worst[2]})")
print(f"answers after the clock  {late}")

for movetime in (100, 1000):
    times = []
    for i in range(movetime_runs):
        took = answer_ms("fen " + fens[(7 * i) % len(fens)], f"go movetime {movetime}")
        if took is not None:
            times.append(took)
    print(f"movetime {movetime:<5} answers   min {min(times):.1f}  median {statistics.median(times):.1f}  "
          f"max {max(times):.1f} ms  ({len(times)} runs)")

send("quit")
engine.wait()
