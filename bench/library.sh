#!/usr/bin/env bash
# Costs of the library paths (not a test):
#   bash bench/library.sh
# 1. UTF-8 mode against GBK mode: the same Chinese text (BENCH_ZH_MB, default
#    10 MB) through seg and segpos in both encodings, RUNS times each
#    (default 5, interleaved), median wall time and the ratio.
# 2. Memory per analyser over one loaded model set (tarnel-bench-analyzers).
# Results go to build-bench/results/ (ignored by git).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench-library}
runs=${RUNS:-5}
zh_mb=${BENCH_ZH_MB:-10}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target tarnel tarnel-bench-analyzers >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$root/bench/corpus.py" chinese "$work/zh.gbk" "$zh_mb" "$root/data/Dict"
iconv -f GBK -t UTF-8 "$work/zh.gbk" >"$work/zh.utf8"

seconds() {
    local start end
    start=$(date +%s.%N)
    "$build/tarnel" "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

mkdir -p "$root/build-bench/results"
result="$root/build-bench/results/library-$(date +%Y%m%d-%H%M%S).txt"
{
    echo "# tarnel library costs, $(date -u +%Y-%m-%d), $(git -C "$root" rev-parse --short HEAD), ${zh_mb} MB, $runs runs"
    for task in seg segpos; do
        : >"$work/gbk.times"
        : >"$work/utf8.times"
        for _ in $(seq "$runs"); do
            seconds -t "$task" -d "$root/data" -i "$work/zh.gbk" -o "$work/out" >>"$work/gbk.times"
            seconds -t "$task" -d "$root/data" -e utf8 -i "$work/zh.utf8" -o "$work/out" >>"$work/utf8.times"
        done
        gbk=$(median <"$work/gbk.times")
        utf8=$(median <"$work/utf8.times")
        awk -v t="$task" -v g="$gbk" -v u="$utf8" \
            'BEGIN { printf "%-7s gbk %.3f s  utf8 %.3f s  utf8/gbk %.3f\n", t, g, u, u / g }'
    done
    "$build/tarnel-bench-analyzers" "$root/data" 8
} | tee "$result"
