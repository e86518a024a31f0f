#!/usr/bin/env bash
# Throughput benchmark of tarnel on the shipped models (not a test).
#   bash bench/run.sh
# Makes a GB-encoded Chinese text (BENCH_ZH_MB, default 10 MB; words from the
# word section of data/Dict when present) and an English text (BENCH_EN_MB,
# default 2 MB), times seg, segpos, tok and tokpos on them in a temporary
# directory, and prints characters per second (Chinese), tokens per second
# (English), wall time and peak memory. The table is also written to
# build-bench/results/ (ignored by git). Needs python3; peak memory needs /usr/bin/time (package
# "time"). Skips cleanly when the models are not in data/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/common.sh
. "$root/scripts/common.sh"
zh_mb=${BENCH_ZH_MB:-10}
en_mb=${BENCH_EN_MB:-2}

run_chinese=0
run_english=0
have_models "${chinese_models[@]}" && run_chinese=1
have_models "${english_models[@]}" && run_english=1
if [ "$run_chinese" -eq 0 ] && [ "$run_english" -eq 0 ]; then
    echo "bench: skipped, the models are not in data/ yet (need ${chinese_models[*]} or ${english_models[*]})."
    exit 0
fi

build_release

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$root/data" "$work/data"
corpus="python3 $root/bench/corpus.py"

have_time=0
[ -x /usr/bin/time ] && have_time=1

# time_task TASK INPUT OUTPUT: sets wall (seconds) and peak (MB, or n/a).
time_task() {
    local task=$1 input=$2 output=$3 start end
    start=$(date +%s.%N)
    if [ "$have_time" -eq 1 ]; then
        (cd "$work" && /usr/bin/time -v -o "$work/time.txt" "$tarnel" -i "$input" -o "$output" -t "$task" \
            >"$work/$task.stdout" 2>"$work/$task.stderr")
    else
        (cd "$work" && "$tarnel" -i "$input" -o "$output" -t "$task" >"$work/$task.stdout" 2>"$work/$task.stderr")
    fi
    end=$(date +%s.%N)
    wall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }')
    peak=n/a
    if [ "$have_time" -eq 1 ]; then
        peak=$(awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.txt")
    fi
}

rows=()
inputs=()
add_row() {  # TASK UNITS UNIT_NAME
    local rate
    rate=$(awk -v n="$2" -v w="$wall" 'BEGIN { if (w > 0) printf "%.0f", n / w; else print "n/a" }')
    rows+=("$(printf '%-8s %12s %-6s %9s %14s %10s' "$1" "$2" "$3" "$wall" "$rate" "$peak")")
}

if [ "$run_chinese" -eq 1 ]; then
    echo "bench: making ${zh_mb} MB of Chinese text ..."
    $corpus chinese "$work/zh.txt" "$zh_mb" "$root/data/Dict"
    zh_chars=$($corpus count-chars "$work/zh.txt")
    inputs+=("Chinese ${zh_mb} MB GBK")
    for task in seg segpos; do
        echo "bench: $task ..."
        time_task "$task" zh.txt "zh.$task"
        add_row "$task" "$zh_chars" chars
    done
else
    echo "bench: Chinese models missing, skipping seg and segpos."
fi

if [ "$run_english" -eq 1 ]; then
    echo "bench: making ${en_mb} MB of English text ..."
    $corpus english "$work/en.txt" "$en_mb"
    inputs+=("English ${en_mb} MB")
    echo "bench: tok ..."
    time_task tok en.txt en.tok
    en_tokens=$($corpus count-tokens "$work/en.tok")
    add_row tok "$en_tokens" tokens
    echo "bench: tokpos ..."
    time_task tokpos en.txt en.tokpos
    add_row tokpos "$en_tokens" tokens
else
    echo "bench: English models missing, skipping tok and tokpos."
fi

# Results stay out of the tracked tree: build*/ is ignored.
mkdir -p "$root/build-bench/results"
result="$root/build-bench/results/$(date +%Y%m%d-%H%M%S).txt"
{
    echo "tarnel benchmark, $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "commit: $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
    echo "cpu: $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null), $(nproc) cores"
    echo "input: $(IFS=,; echo "${inputs[*]}")"
    echo
    printf '%-8s %12s %-6s %9s %14s %10s\n' task units unit wall_s units_per_s peak_MB
    printf '%s\n' "${rows[@]}"
} | tee "$result"
echo "bench: written to ${result#"$root"/}"
