#!/usr/bin/env bash
# Thread scaling of tarnel -j N on the shipped models (not a test).
#   bash bench/scaling.sh [N...]
# Makes the benchmark texts of bench/run.sh (BENCH_ZH_MB, default 10 MB of
# GBK Chinese; BENCH_EN_MB, default 4 MB of English), runs seg, segpos and
# tokpos (BENCH_TASKS) with -j N for each N (default 1 2 4 8 and nproc),
# BENCH_REPEAT times each (default 3, the fastest counts), checks that every
# output equals the -j 1 output, and prints characters or tokens per second,
# the speed-up over -j 1, the speed-up per thread, the processor time and
# the peak memory (needs /usr/bin/time, package "time"). Results go to
# build-bench/scaling/ (ignored by git): a table and, when matplotlib is
# installed (Debian python3-matplotlib), a plot. Skips when the models are
# missing.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/common.sh
. "$root/scripts/common.sh"
zh_mb=${BENCH_ZH_MB:-10}
en_mb=${BENCH_EN_MB:-4}
tasks=${BENCH_TASKS:-"seg segpos tokpos"}
repeat=${BENCH_REPEAT:-3}
if [ "$#" -gt 0 ]; then
    threads=("$@")
else
    threads=(1 2 4 8 "$(nproc)")
fi

if ! have_models "${chinese_models[@]}" "${english_models[@]}"; then
    echo "scaling: skipped, the models are not in data/ yet."
    exit 0
fi
build_release

out=$root/build-bench/scaling
mkdir -p "$out"
make_work_dir
corpus="python3 $root/bench/corpus.py"

echo "scaling: making ${zh_mb} MB of Chinese and ${en_mb} MB of English text ..."
$corpus chinese "$work/zh.txt" "$zh_mb" "$root/data/Dict"
$corpus english "$work/en.txt" "$en_mb"
zh_chars=$($corpus count-chars "$work/zh.txt")
"$tarnel" -i "$work/en.txt" -o "$work/en.tok" -t tok >/dev/null 2>&1
en_tokens=$($corpus count-tokens "$work/en.tok")

# best_run TASK INPUT N: the fastest wall time of repeat runs and its
# processor time (user + system), in seconds, and the largest peak memory,
# in MB; leaves the output in out.TASK.N.
best_run() {
    local task=$1 input=$2 n=$3 best="" cpu="" peak=0 start end wall kb used r
    for ((r = 0; r < repeat; ++r)); do
        start=$(date +%s.%N)
        (cd "$work" && /usr/bin/time -f '%M %U %S' -o peak.txt "$tarnel" -i "$input" -o "out.$task.$n" -t "$task" -j "$n" \
            >/dev/null 2>&1)
        end=$(date +%s.%N)
        wall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
        read -r kb used < <(tail -1 "$work/peak.txt" | awk '{ print $1, $2 + $3 }')
        if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$wall
            cpu=$used
        fi
        if [ "$kb" -gt "$peak" ]; then peak=$kb; fi
    done
    echo "$best $cpu $((peak / 1024))"
}

table=$out/scaling-$(date +%Y%m%d-%H%M%S).txt
{
    echo "tarnel -j N scaling, $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "commit: $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
    echo "cpu: $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null), $(nproc) cores"
    echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "input: Chinese ${zh_mb} MB GBK ($zh_chars chars), English ${en_mb} MB ($en_tokens tokens); best of $repeat"
    echo
    printf '%-7s %4s %9s %14s %8s %10s %8s %8s\n' task N wall_s units_per_s speedup per_thread cpu_s peak_MB
} | tee "$table"
for task in $tasks; do
    input=zh.txt
    units=$zh_chars
    if [ "$task" = tok ] || [ "$task" = tokpos ]; then
        input=en.txt
        units=$en_tokens
    fi
    base=""
    for n in "${threads[@]}"; do
        read -r wall cpu peak < <(best_run "$task" "$input" "$n")
        [ -n "$base" ] || base=$wall
        if ! cmp -s "$work/out.$task.${threads[0]}" "$work/out.$task.$n"; then
            echo "scaling: $task -j $n output differs from -j ${threads[0]}" >&2
            exit 1
        fi
        awk -v t="$task" -v n="$n" -v w="$wall" -v u="$units" -v b="$base" -v c="$cpu" -v p="$peak" \
            'BEGIN { printf "%-7s %4d %9.3f %14.0f %8.2f %10.2f %8.2f %8d\n", t, n, w, u / w, b / w, b / w / n, c, p }' \
            | tee -a "$table"
    done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$table"

if /usr/bin/python3 -c 'import matplotlib' 2>/dev/null; then
    /usr/bin/python3 "$root/bench/scaling_plot.py" "$table" "${table%.txt}.png"
    echo "scaling: plot in ${table%.txt}.png"
fi
echo "scaling: table in $table"
