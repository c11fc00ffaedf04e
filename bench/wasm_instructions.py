#!/usr/bin/env python3
"""Instructions per node of the browser build, by function: the machine
code that V8 compiles the module to, counted by callgrind on the signature
(vorpent bench under Node), the start-up (a run that only quits)
subtracted. Unlike a node rate, the count does not move with the machine's
load, so a change to the module can be judged by it as the native build is
by speed.sh; the per-function rows say where V8's code costs more than the
native build's (speed.sh's CALLGRIND_KEEP profile gives those).

V8 prints the code it compiles (--print-wasm-code) with the address of
every instruction, which callgrind's per-instruction counts are matched
to. The module is vorpent_profile, the module without Asyncify linked with
its function names kept; binaryen inlines small functions into their
callers at link time, so a row holds what was inlined into it.

Usage: bench/wasm_instructions.py [wasm build folder] [rows]
(default build-wasm, 30); build the module first:
cmake --build build-wasm --target vorpent_profile. Needs valgrind and Node;
takes about two minutes.
"""
import bisect
import collections
import os
import re
import subprocess
import sys
import tempfile

build = sys.argv[1] if len(sys.argv) > 1 else "build-wasm"
rows = int(sys.argv[2]) if len(sys.argv) > 2 else 30
module = os.path.join(os.path.abspath(build), "vorpent_profile.js")
SIGNATURE_NODES = int(open(os.path.join(os.path.dirname(__file__), "signature")).read().split()[-1])

# Only the optimizing compiler's code, so that each function is counted in
# the code it runs in, and one thread, so that callgrind sees all of it.
NODE = ["node", "--no-liftoff", "--single-threaded", "--print-wasm-code", module]
ADDRESS = re.compile(r"^0x([0-9a-f]+)\s+[0-9a-f]+\s+[0-9a-f]+\s")
# A cost line of callgrind's output with instruction positions: address
# (absolute, relative or the same), source line, count.
COST = re.compile(r"^(0x[0-9a-f]+|[+-][0-9]+|\*)\s+\S+\s+(\d+)")


def run(command, work, stdin):
    """Runs Node under callgrind; returns (V8's code listing, the profile's path)."""
    out = os.path.join(work, f"callgrind.{len(os.listdir(work))}")
    listing = subprocess.run(
        ["valgrind", "--tool=callgrind", "--dump-instr=yes", "--smc-check=all-non-file",
         f"--callgrind-out-file={out}"] + NODE + command,
        input=stdin, capture_output=True, text=True, errors="replace").stdout
    return listing, out


def functions(listing):
    """The address ranges of the compiled functions, by start, with names."""
    ranges, name, first, last = [], None, None, None
    for line in listing.splitlines() + ["name: "]:
        if line.startswith("name: "):
            if name and first is not None:
                ranges.append((first, last, name))
            name, first = line[6:].strip(), None
        elif name and (m := ADDRESS.match(line)):
            address = int(m.group(1), 16)
            first = address if first is None else first
            last = address
    return sorted(ranges)


def counts(profile, ranges):
    """Instructions counted in each function, and in all."""
    starts = [r[0] for r in ranges]
    by_function = collections.Counter()
    total, address, after_call = 0, 0, False
    for line in open(profile):
        if line.startswith("calls="):
            after_call = True  # the next line is the call's inclusive cost
            continue
        m = COST.match(line)
        if not m:
            continue
        where = m.group(1)
        address = int(where, 16) if where.startswith("0x") else address if where == "*" else address + int(where)
        if after_call:
            after_call = False
            continue
        n = int(m.group(2))
        total += n
        i = bisect.bisect_right(starts, address) - 1
        if i >= 0 and address <= ranges[i][1]:
            by_function[ranges[i][2]] += n
    return by_function, total


with tempfile.TemporaryDirectory() as work:
    listing, profile = run(["bench"], work, "")
    by_function, total = counts(profile, functions(listing))
    _, startup = counts(run([], work, "quit\n")[1], [])

print(f"instructions per node  {(total - startup) / SIGNATURE_NODES:.0f}  "
      f"(signature: {SIGNATURE_NODES} nodes, start-up subtracted)")
for name, n in by_function.most_common(rows):
    print(f"{n / SIGNATURE_NODES:8.1f}  {name}")
rest = total - startup - sum(n for _, n in by_function.most_common(rows))
print(f"{rest / SIGNATURE_NODES:8.1f}  everything else (V8's own work included)")
