#!/usr/bin/env bash
# Peak memory of tarnel as a stream filter (not a test): pipes a generated
# GBK Chinese text of BENCH_STREAM_GB gigabytes (default 1) with one line of
# BENCH_STREAM_LINE_MB megabytes (default 10) in its middle through
#   tarnel -i - -o - -j N -t TASK
# and prints, per task (BENCH_TASKS, default "seg segpos"), the wall time,
# the peak resident memory and the output lines against the input lines.
# N is BENCH_STREAM_JOBS (default nproc). The text never touches the disk:
# a 64 MB piece made by bench/corpus.py is repeated. Results go to
# build-bench/streaming/ (ignored by git). Skips when the models are missing.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/common.sh
. "$root/scripts/common.sh"
gigabytes=${BENCH_STREAM_GB:-1}
line_mb=${BENCH_STREAM_LINE_MB:-10}
tasks=${BENCH_TASKS:-"seg segpos"}
threads=${BENCH_STREAM_JOBS:-$(nproc)}
piece_mb=64

if ! have_models "${chinese_models[@]}"; then
    echo "streaming: skipped, the Chinese models are not in data/ yet."
    exit 0
fi
build_release

out=$root/build-bench/streaming
mkdir -p "$out"
make_work_dir

python3 "$root/bench/corpus.py" chinese "$work/piece.txt" "$piece_mb" "$root/data/Dict"
# The long line: the start of the piece with its line ends taken out.
head -c "$((line_mb * 1024 * 1024))" "$work/piece.txt" | tr -d '\n' >"$work/long.txt"
echo >>"$work/long.txt"
pieces=$((gigabytes * 1024 / piece_mb))
piece_lines=$(wc -l <"$work/piece.txt")
expected=$((pieces * piece_lines + 1))

# The whole input on standard output, the long line after half the pieces.
produce() {
    local p
    for ((p = 0; p < pieces; ++p)); do
        if [ "$p" -eq $((pieces / 2)) ]; then cat "$work/long.txt"; fi
        cat "$work/piece.txt"
    done
}

result=$out/streaming-$(date +%Y%m%d-%H%M%S).txt
{
    echo "tarnel stream filter, $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "commit: $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
    echo "cpu: $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null), $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
    echo "input: $((pieces * piece_mb)) MB of GBK Chinese in $expected lines, one of $line_mb MB; -j $threads"
    echo
    printf '%-7s %9s %9s %10s %10s\n' task wall_s peak_MB lines expected
} | tee "$result"
for task in $tasks; do
    produce | (cd "$work" && /usr/bin/time -f '%e %M' -o "time.$task" \
        "$tarnel" -i - -o - -j "$threads" -t "$task" 2>"err.$task") | wc -l >"$work/lines.$task"
    read -r wall peak_kb <"$work/time.$task"
    printf '%-7s %9s %9d %10d %10d\n' "$task" "$wall" $((peak_kb / 1024)) "$(cat "$work/lines.$task")" "$expected" \
        | tee -a "$result"
done
echo "streaming: written to $result"
