#!/bin/bash
# Speed figures of one engine build, in one run:
#   - instructions per node: callgrind on the node signature (start-up, measured
#     by a run that only quits, subtracted), the figure to judge changes by,
#     since instruction counts do not depend on the machine's load;
#   - the signature's node rate (wall clock, as the engine reports it);
#   - the time of "perft 5" from the start position (best of five runs);
#   - when the Debian packages glaurung and toga2 are installed, the node rate
#     by CPU time of Vorpent and of those two engines, searched in turn on the
#     start position and on Kiwipete, and Vorpent's ratio to each.
# Other engines serve only as yardsticks: their node counts are not defined
# like ours, so only the ratio of rates, taken in the same run, means much.
#
# Usage: bench/speed.sh [path/to/vorpent]
# Environment: SIG_DEPTH (signature depth for callgrind and the rate, 8),
#              ROUNDS (rounds of the yardstick searches, 3),
#              NO_CALLGRIND=1, NO_YARDSTICKS=1 to skip those parts,
#              CALLGRIND_KEEP=file to keep the profile for callgrind_annotate.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
engine=$(realpath "${1:-build/vorpent}")
sig_depth=${SIG_DEPTH:-8}
rounds=${ROUNDS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- Instructions per node ------------------------------------------------------

# Total instructions of one callgrind run of the engine behind this wrapper.
callgrind_total() {
    local out=$1
    callgrind_annotate "$out" 2>/dev/null | sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' | tr -d ,
}

if [ "${NO_CALLGRIND:-0}" != 1 ] && command -v valgrind >/dev/null; then
    wrapper="$work/vorpent-callgrind"
    cat >"$wrapper" <<EOF
#!/bin/bash
exec valgrind --tool=callgrind --callgrind-out-file="\$CALLGRIND_OUT" "$engine" 2>/dev/null
EOF
    chmod +x "$wrapper"
    echo quit | CALLGRIND_OUT="$work/startup.out" "$wrapper" >/dev/null
    CALLGRIND_OUT="$work/search.out" "$here/node_signature.sh" "$wrapper" "$sig_depth" >"$work/sig-callgrind.txt"
    startup=$(callgrind_total "$work/startup.out")
    search=$(callgrind_total "$work/search.out")
    if [ -n "${CALLGRIND_KEEP:-}" ]; then cp "$work/search.out" "$CALLGRIND_KEEP"; fi
    nodes=$(sed -n 's/.*total nodes \([0-9]*\).*/\1/p' "$work/sig-callgrind.txt")
    printf 'instructions per node   %d  (signature depth %d: %d nodes, %d instructions after start-up)\n' \
        $(((search - startup) / nodes)) "$sig_depth" "$nodes" $((search - startup))
fi

# ---- Signature node rate ----------------------------------------------------------

"$here/node_signature.sh" "$engine" "$sig_depth" >"$work/sig.txt"
sed -n 's/^depth \([0-9]*\)  total nodes \([0-9]*\)  time \([0-9]*\) ms  nps \([0-9]*\)/signature node rate     \4 nodes\/s  (depth \1: \2 nodes in \3 ms)/p' "$work/sig.txt"

# ---- Perft 5 ------------------------------------------------------------------------

# The console prints "time: S.M" with the milliseconds unpadded, so 50 ms
# reads "0.50": the two fields are taken apart.
best_ms=
for _ in 1 2 3 4 5; do
    line=$(printf 'perft 5\nquit\n' | "$engine" | grep '^Nodes:')
    read -r _ perft_nodes _ t _ <<<"$line"
    ms=$((10#${t%%.*} * 1000 + 10#${t#*.}))
    if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; fi
done
printf 'perft 5                 %d.%03d s  (%d nodes, best of 5)\n' $((best_ms / 1000)) $((best_ms % 1000)) "$perft_nodes"

# ---- Yardsticks -----------------------------------------------------------------------

glaurung=$(command -v glaurung || echo /usr/games/glaurung)
toga=$(command -v toga2 || echo /usr/games/toga2)
if [ "${NO_YARDSTICKS:-0}" = 1 ] || [ ! -x "$glaurung" ] || [ ! -x "$toga" ]; then exit 0; fi

KIWIPETE="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"

# CPU time (user + system, ms) of the children reaped so far, into cpu_ms.
# "times" runs in this shell (no pipe, no substitution), which reaps them.
children_cpu() {
    times >"$work/times"
    local t u s v total=0
    t=$(tail -1 "$work/times")
    u=${t%% *}
    s=${t##* }
    for v in "$u" "$s"; do
        v=${v%s}
        local m=${v%%m*} sec=${v#*m}
        total=$((total + 10#$m * 60000 + 10#${sec%.*} * 1000 + 10#${sec#*.}))
    done
    cpu_ms=$total
}

# One search of one engine; sets found_nodes and spent_ms. Every command
# waits for the answer to the one before, as a GUI would.
search_once() {
    local cmd=$1 options=$2 position=$3 go=$4
    local before line
    found_nodes=0
    children_cpu
    before=$cpu_ms
    coproc ENGINE { exec "$cmd" 2>/dev/null; }
    local pid=$ENGINE_PID
    echo uci >&"${ENGINE[1]}"
    while IFS= read -r line <&"${ENGINE[0]}"; do [ "$line" = uciok ] && break; done
    printf '%s' "$options" >&"${ENGINE[1]}"
    echo isready >&"${ENGINE[1]}"
    while IFS= read -r line <&"${ENGINE[0]}"; do [ "$line" = readyok ] && break; done
    echo "$position" >&"${ENGINE[1]}"
    echo "$go" >&"${ENGINE[1]}"
    while IFS= read -r line <&"${ENGINE[0]}"; do
        case $line in
            *" nodes "*)
                local rest=${line#* nodes }
                found_nodes=${rest%% *}
                ;;
            bestmove*) break ;;
        esac
    done
    echo quit >&"${ENGINE[1]}"
    wait "$pid" 2>/dev/null || true
    children_cpu
    spent_ms=$((cpu_ms - before))
}

# Depths chosen so that each search takes one to a few seconds.
names=(vorpent glaurung toga2)
cmds=("$engine" "$glaurung" "$toga")
opts=(""
      $'setoption name Threads value 1\nsetoption name OwnBook value false\nsetoption name Hash value 16\n'
      $'setoption name OwnBook value false\nsetoption name Hash value 16\n')
start_go=("go depth 11 wtime 100000000 btime 100000000" "go depth 15" "go depth 14")
kiwi_go=("go depth 9 wtime 100000000 btime 100000000" "go depth 12" "go depth 11")
declare -A nodes_sum cpu_sum
for _ in $(seq "$rounds"); do
    for pos in start kiwi; do
        for i in 0 1 2; do
            if [ $pos = start ]; then
                search_once "${cmds[i]}" "${opts[i]}" "position startpos" "${start_go[i]}"
            else
                search_once "${cmds[i]}" "${opts[i]}" "position fen $KIWIPETE" "${kiwi_go[i]}"
            fi
            nodes_sum[$pos$i]=$((${nodes_sum[$pos$i]:-0} + found_nodes))
            cpu_sum[$pos$i]=$((${cpu_sum[$pos$i]:-0} + spent_ms))
        done
    done
done
for pos in start kiwi; do
    label=$([ $pos = start ] && echo "start position" || echo "Kiwipete")
    for i in 0 1 2; do
        rate[i]=$((nodes_sum[$pos$i] * 1000 / (cpu_sum[$pos$i] > 0 ? cpu_sum[$pos$i] : 1)))
        printf '%-15s %-9s %9d nodes/s by CPU time  (%d nodes, %d ms, %d rounds)\n' "$label" "${names[i]}" \
            "${rate[i]}" "${nodes_sum[$pos$i]}" "${cpu_sum[$pos$i]}" "$rounds"
    done
    printf '%-15s vorpent / glaurung %d.%02dx   vorpent / toga2 %d.%02dx\n' "$label" \
        $((rate[0] / rate[1])) $((rate[0] * 100 / rate[1] % 100)) \
        $((rate[0] / rate[2])) $((rate[0] * 100 / rate[2] % 100))
done
