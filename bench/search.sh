#!/usr/bin/env bash
# Search benchmark (not a test): the FTS5 tokenizer tarnel against SQLite's
# unicode61 and trigram on People's Daily dev lines, the false hits of
# number and time queries on Weibo dev, and, with OpenCC's opencc, People's
# Daily in traditional characters (bench/search.py):
#   bash bench/search.sh [QUERIES]
# Builds a Release libtarnel_sqlite.so and writes the table to
# build-bench-search/results/search.md.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench-search}
corpora=${CORPORA:-$root/../shared/corpora}
[ -d "$corpora" ] || corpora=/work/shared/corpora
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF -DTARNEL_TOOLS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target tarnel_sqlite >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/results"
hant=()
if command -v opencc >/dev/null; then
    for split in dev train; do
        opencc -c s2t.json -i "$corpora/zh/pd1998/$split.seg.utf8" -o "$work/hant-$split.seg.utf8"
    done
    hant=("$work/hant-dev.seg.utf8" "$work/hant-train.seg.utf8")
fi
{
    echo "commit: $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
    echo "cpu: $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null), one thread"
    /usr/bin/python3 "$root/bench/search.py" "$build/sqlite/libtarnel_sqlite.so" "$root/data/" \
        "$corpora/zh/pd1998/dev.seg.utf8" "$corpora/zh/pd1998/train.seg.utf8" "$work" "${1:-300}" \
        "$corpora/zh/nlpcc2016-weibo/dev.seg.utf8" "${hant[@]}"
} | tee "$build/results/search.md"
