#!/usr/bin/env python3
"""A long "go infinite" as an analysis GUI runs it: nodes and nps over time.

Starts the engine in Full UCI with the given threads and hash, sends
"go infinite" on the position, and every INTERVAL seconds prints the time,
the last node count and rate the engine reported (its "info nodes N nps R"
line comes every 5 s), the deepest iteration so far, and each thread's
share of the nodes against 2^32 (one thread's count passes 32 bits when the
share does). At the end it sends "stop", checks the answer, and prints
whether the reported count ever fell, the largest fall of the rate from one
report to the next, and the final figures.

Usage: taskset -c 6-13 bench/long_analysis.py [path/to/vorpent] [minutes] [threads] [hash MB] [fen]
Defaults: build/vorpent, 30 minutes, 8 threads, 256 MB, the start position.
Takes the minutes asked for and the cores it is given (pin it: it keeps
them all busy). Needs only Python 3. Environment: INTERVAL (60 s).
"""
import os
import re
import subprocess
import sys
import threading
import time

engine_path = sys.argv[1] if len(sys.argv) > 1 else "build/vorpent"
minutes = float(sys.argv[2]) if len(sys.argv) > 2 else 30
threads = int(sys.argv[3]) if len(sys.argv) > 3 else 8
hash_mb = int(sys.argv[4]) if len(sys.argv) > 4 else 256
fen = sys.argv[5] if len(sys.argv) > 5 else None
interval = float(os.environ.get("INTERVAL", "60"))

p = subprocess.Popen([engine_path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
lock = threading.Lock()
state = {"nodes": 0, "nps": 0, "depth": 0, "falls": 0, "worst_nps_fall": 0.0, "reports": 0, "bestmove": None}


def read_output():
    """Drains the engine's output so that it never blocks, keeping the figures."""
    last_nps = None
    for line in p.stdout:
        m = re.search(r" nodes (\d+)", line)
        with lock:
            if line.startswith("bestmove"):
                state["bestmove"] = line.strip()
            if line.startswith("info depth ") and " pv " in line:
                state["depth"] = max(state["depth"], int(line.split()[2]))
            if not m:
                continue
            nodes = int(m.group(1))
            if nodes < state["nodes"]:
                state["falls"] += 1
            state["nodes"] = max(state["nodes"], nodes)
            r = re.search(r" nps (\d+)", line)
            if r and line.startswith("info nodes "):
                nps = int(r.group(1))
                state["nps"] = nps
                state["reports"] += 1
                if last_nps and nps < last_nps:
                    state["worst_nps_fall"] = max(state["worst_nps_fall"], 1 - nps / last_nps)
                last_nps = nps


def send(line):
    p.stdin.write(line + "\n")
    p.stdin.flush()


reader = threading.Thread(target=read_output, daemon=True)
reader.start()
send("uci")
send("setoption name Full UCI value true")
send(f"setoption name Hash value {hash_mb}")
send(f"setoption name Threads value {threads}")
send("position " + (f"fen {fen}" if fen else "startpos"))
send("go infinite")
start = time.monotonic()
print(f"engine {engine_path}, Threads {threads}, Hash {hash_mb} MB, {minutes:g} minutes, "
      f"{'fen ' + fen if fen else 'start position'}")
print(f"{'minutes':>7} {'nodes':>15} {'nps':>12} {'depth':>5} {'per thread / 2^32':>18}")
end = start + minutes * 60
while time.monotonic() < end:
    time.sleep(min(interval, max(0.0, end - time.monotonic())))
    with lock:
        print(f"{(time.monotonic() - start) / 60:>7.1f} {state['nodes']:>15} {state['nps']:>12} {state['depth']:>5} "
              f"{state['nodes'] / threads / 2**32:>18.3f}", flush=True)
send("stop")
deadline = time.monotonic() + 10
while time.monotonic() < deadline and not state["bestmove"]:
    time.sleep(0.05)
send("quit")
p.wait(timeout=10)
with lock:
    print(f"answer: {state['bestmove']}")
    print(f"final count {state['nodes']} after {(time.monotonic() - start) / 60:.1f} minutes, "
          f"{state['nodes'] / threads / 2**32:.3f} x 2^32 a thread; {state['reports']} node-rate reports")
    print(f"the count fell {state['falls']} times; the rate fell by at most "
          f"{100 * state['worst_nps_fall']:.2f}% from one report to the next")
