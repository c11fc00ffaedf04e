#!/usr/bin/env bash
# A long run of the command-loop fuzzer that keeps going past its findings:
# fork mode with crashes, time-outs and memory blow-ups ignored, so that one
# run lists every distinct finding. Each finding is then minimized and
# grouped by the sanitizer's summary line. The test suite's run is short and
# stops at the first finding; this one is for an hour or more.
#
# Usage: tests/fuzz/long.sh [seconds] [jobs]
#   seconds  how long to fuzz (default 3600)
#   jobs     fuzzing processes at once (default 1, one core)
# Findings go to tests/fuzz/findings/ (minimized copies as min-<name>);
# add each one to tests/fuzz/corpus/ once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-3600}
jobs=${2:-1}
findings=tests/fuzz/findings
fuzzer=build-fuzz/tests/fuzz/command_fuzzer
log=build-fuzz/fuzz_long.log

# tests/fuzz/run.sh builds the fuzzer and runs it with the harness's limits;
# the flags here come after its own.
mkdir -p "$findings" build-fuzz
before=$(ls "$findings" | sort)
set +e
tests/fuzz/run.sh "$seconds" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 >"$log" 2>&1
status=$?
set -e
# Fork mode reports its running totals on lines that start "#<inputs>:" and
# end with the time run so far: less than asked when the fuzzer was stopped
# early (a signal to it, not to this script, so the findings are still
# handled below).
last=$(grep -a '^#[0-9]*:' "$log" | tail -n 1)
inputs=$(echo "$last" | grep -o '^#[0-9]*' | tr -d '#')
elapsed=$(echo "$last" | grep -o ' time: [0-9]*' | grep -o '[0-9]*$')
echo "fuzzed for ${elapsed:-0} s of $seconds asked with $jobs job(s): ${inputs:-0} inputs (fuzzer exit status $status; log in $log)"

new=$(comm -13 <(echo "$before") <(ls "$findings" | sort) | grep -v '^min-' || true)
if [ -z "$new" ]; then
    echo "findings: 0"
    exit 0
fi
echo "findings: $(echo "$new" | wc -l) inputs"
declare -A groups
for f in $new; do
    # Minimizing shrinks the input while it still fails the same way.
    "$fuzzer" -minimize_crash=1 -runs=20000 -max_len=32768 -timeout=10 \
        -exact_artifact_path="$findings/min-$f" "$findings/$f" >/dev/null 2>&1 || true
    [ -s "$findings/min-$f" ] || cp "$findings/$f" "$findings/min-$f"
    summary=$("$fuzzer" -runs=1 -timeout=10 "$findings/min-$f" 2>&1 | grep -a -m1 -E 'SUMMARY|ERROR: libFuzzer' || true)
    groups["${summary:-no sanitizer summary}"]+=" min-$f"
done
echo "distinct findings: ${#groups[@]}"
for g in "${!groups[@]}"; do
    echo "- $g"
    echo "  inputs:${groups[$g]}"
done
exit 1
