#!/usr/bin/env bash
# Side-by-side benchmark of tarnel and its peers (jieba, jieba-rs, NLTK,
# Lingua::EN::Tagger): speed, load time, peak memory and accuracy.
#
#   bash bench/compare/run.sh CORPORA_DIR [--runs N] [--zh-mb MB] [--en-mb MB] [--work DIR]
#
# Installs nothing: see bench/compare/setup.sh. Writes
# bench/compare/results/latest.json and regenerates docs/BENCHMARKS.md and
# its plots. Tools that are missing are skipped with a note.
set -uo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
BUILD="$REPO/build-bench"

if [ $# -lt 1 ] || [ ! -d "$1/zh/pd1998" ] || [ ! -d "$1/en/ewt" ]; then
    echo "usage: bash bench/compare/run.sh CORPORA_DIR [--runs N] [--zh-mb MB] [--en-mb MB] [--work DIR]" >&2
    echo "CORPORA_DIR must hold zh/pd1998, zh/gsdsimp and en/ewt" >&2
    exit 2
fi
CORPORA="$(cd "$1" && pwd)"
shift

PY=/usr/bin/python3
[ -x "$PY" ] || PY="$(command -v python3)"
if [ -z "$PY" ]; then
    echo "python3 is required" >&2
    exit 2
fi

missing=()
"$PY" -c "import jieba" 2>/dev/null || missing+=("python3-jieba")
"$PY" -c "import nltk" 2>/dev/null || missing+=("python3-nltk")
perl -MLingua::EN::Tagger -e 1 2>/dev/null || missing+=("liblingua-en-tagger-perl")
"$PY" -c "import matplotlib" 2>/dev/null || missing+=("python3-matplotlib")
[ -x /usr/bin/time ] || missing+=("time")
command -v node >/dev/null || missing+=("nodejs")
[ -d "$HERE/node/node_modules/@node-rs/jieba" ] || missing+=("@node-rs/jieba (npm ci in bench/compare/node)")
if [ ${#missing[@]} -gt 0 ]; then
    echo "Not installed: ${missing[*]}" >&2
    echo "Install with: bash bench/compare/setup.sh   (the missing tools are skipped)" >&2
fi

mkdir -p "$BUILD"
LOG="$BUILD/bench-build.log"
echo "Building tarnel (Release) in $BUILD" >&2
if cmake -S "$REPO" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF >"$LOG" 2>&1; then
    # Build only what the benchmark runs, each on its own, so that a tool
    # under construction cannot stop the others.
    targets="$(cmake --build "$BUILD" --target help 2>/dev/null)"
    for target in tarnel tarnel-eval tarnel-engtag; do
        if grep -qx "\.\.\. $target" <<<"$targets"; then
            if ! cmake --build "$BUILD" --target "$target" -j "$(nproc)" >>"$LOG" 2>&1; then
                echo "Build of $target failed (see $LOG): its rows are skipped" >&2
                rm -f "$BUILD/$target"
            fi
        fi
    done
else
    echo "CMake configure failed (see $LOG): tarnel rows are skipped" >&2
fi

"$PY" "$HERE/bench.py" "$CORPORA" --repo "$REPO" --build "$BUILD" "$@" || exit 1
"$PY" "$HERE/report.py" "$HERE/results/latest.json" "$REPO/docs"
