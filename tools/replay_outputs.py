#!/usr/bin/env python3
"""Replays command inputs through two builds of the engine and compares what
they print, with the clock's figures masked: the proof that a change leaves
every byte of the protocol as it was.

Usage: tools/replay_outputs.py OLD NEW INPUT... [--full-only | --plain-only]
                               [--drop REGEX] [--skip REGEX] [--jobs N]

Each INPUT is a file of command lines or a folder of such files (the fuzzer's
corpus, or the inputs the protocol tests record with VORPENT_RECORD_INPUTS set
to a folder). Every input runs twice per build: as it stands, and behind
"setoption name Full UCI value true". As in the fuzzer, a "stop" follows each
search command (ten after "bench"), so that every search stops at its first
poll whatever the machine's speed, and perft or divide deeper than 4 is
skipped. --drop leaves out the output lines that match REGEX (in both
builds' output: lines a change means to add, such as a new option's line in
the "uci" answer), and --skip the inputs whose text matches REGEX (inputs
that use what the new build adds). Prints the inputs compared and each one
whose outputs differ; an
output that varies with the machine's speed counts as the same when a run
of each build agrees, and is not compared when the old build's own runs
disagree.
"""
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

FULL_UCI = b"setoption name Full UCI value true\n"
RERUNS = 4

MASKS = [
    (re.compile(rb"^info nodes \d+ nps \d+\n", re.M), b""),  # comes by the clock
    (re.compile(rb"\b(time|nps) \d+"), rb"\1 #"),
    (re.compile(rb"^cur_time: .*$", re.M), b"cur_time: #"),
    (re.compile(rb"^(.*?)Time: [\d.]+(\s+Nodes: \d+\s+Nps: )\d+", re.M), rb"\1Time: #\2#"),
    (re.compile(rb"^(Nodes: \d+\s+time: )[\d.]+(\s+Nodes/sec: )\d+", re.M), rb"\1#\2#"),
    (re.compile(rb"^(  nps: )\d+", re.M), rb"\1#"),
    # The console's search rows: depth, score, time (with its padding), nodes.
    (re.compile(rb"^( *-?\d+ +-?\d+) +-?\d+( +\d+ )", re.M), rb"\1 #\2"),
]


def first_word(line):
    parts = line.split()
    return parts[0].lower() if parts else b""


def prepared(data):
    out = []
    for line in data.split(b"\n"):
        word = first_word(line)
        if word in (b"perft", b"divide"):
            m = re.match(rb"\s*\S+\s+([+-]?\d+)", line)
            if m and int(m.group(1)) > 4:
                continue
        out.append(line)
        if word in (b"go", b"think", b"hint"):
            out.append(b"stop")
        elif word == b"bench":
            out.extend([b"stop"] * 10)
    return b"\n".join(out) + b"\n"


DROP = None


def run(binary, data):
    try:
        p = subprocess.run([binary], input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        out, status = p.stdout, p.returncode
    except subprocess.TimeoutExpired as e:
        out, status = (e.stdout or b""), "timeout"
    for pattern, repl in MASKS:
        out = pattern.sub(repl, out)
    if DROP:
        out = b"".join(line for line in out.splitlines(keepends=True) if not DROP.search(line))
    return out, status


def compare(args):
    old, new, path, prefix = args
    with open(path, "rb") as f:
        data = prefix + prepared(f.read())
    a, b = run(old, data), run(new, data)
    # Some outputs depend on the machine's speed even so: a small clock lets
    # no new iteration start once its share is spent, and a root without
    # moves runs iterations until the clock. Such an input is run again a
    # few times: it counts as the same when some run of the new build prints
    # what some run of the old one printed, and as varying (not compared)
    # when the old build itself printed different things.
    steady = True
    if a != b:
        olds, news = {a}, {b}
        for _ in range(RERUNS):
            olds.add(run(old, data))
            news.add(run(new, data))
            if olds & news:
                break
        steady = len(olds) == 1
        if olds & news or not steady:
            b = a
    return path, prefix, a, b, steady


def inputs(paths):
    for p in paths:
        if os.path.isdir(p):
            for name in sorted(os.listdir(p)):
                yield os.path.join(p, name)
        else:
            yield p


def option_value(flag):
    argv = sys.argv[1:]
    return argv[argv.index(flag) + 1].encode() if flag in argv else None


def main():
    global DROP
    valued = {i + 1 for i, a in enumerate(sys.argv[1:]) if a in ("--drop", "--skip", "--jobs")}
    args = [a for i, a in enumerate(sys.argv[1:]) if not a.startswith("--") and i not in valued]
    if option_value("--drop"):
        DROP = re.compile(option_value("--drop"))
    skip = re.compile(option_value("--skip")) if option_value("--skip") else None
    if len(args) < 3:
        print(__doc__)
        return 2
    prefixes = [b"", FULL_UCI]
    if "--full-only" in sys.argv:
        prefixes = [FULL_UCI]
    if "--plain-only" in sys.argv:
        prefixes = [b""]
    old, new = args[0], args[1]
    paths = [p for p in inputs(args[2:]) if not (skip and skip.search(open(p, "rb").read()))]
    jobs = [(old, new, p, pre) for p in paths for pre in prefixes]
    differ = unsteady = 0
    jobs_at_once = int(option_value("--jobs") or os.cpu_count() or 2)
    with ThreadPoolExecutor(max_workers=jobs_at_once) as pool:
        for path, prefix, a, b, steady in pool.map(compare, jobs):
            if a == b and not steady:
                unsteady += 1
            if a != b:
                differ += 1
                mode = "full UCI" if prefix else "as sent"
                print(f"DIFFERS ({mode}): {path} (status {a[1]} vs {b[1]})")
                la, lb = a[0].split(b"\n"), b[0].split(b"\n")
                for i, (x, y) in enumerate(zip(la, lb)):
                    if x != y:
                        print(f"  line {i}: {x[:160]!r}\n       vs {y[:160]!r}")
                        break
                else:
                    print(f"  lengths {len(la)} vs {len(lb)} lines")
    print(f"{len(jobs)} runs ({len(jobs) // len(prefixes)} inputs x {len(prefixes)} modes): {differ} differ; "
          f"{unsteady} vary with the machine's speed (from run to run of the old build)")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
