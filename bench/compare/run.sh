#!/usr/bin/env bash
# Side-by-side benchmark of tarnel and its peers (jieba, jieba-rs, NLTK,
# Lingua::EN::Tagger): speed, load time, peak memory and accuracy; and the
# speed of tarnel's Python package in process (one call per line, and pipe()).
#
#   bash bench/compare/run.sh CORPORA_DIR [--tuned] [--runs N] [--zh-mb MB] [--en-mb MB] [--work DIR]
#
# --tuned first trains models on the training splits only (tools/train-models.sh
# --tune) and scores those for tarnel's accuracy, so that its dev figures are
# held out; speed is always measured with the shipped data/ models.
# Installs nothing: see bench/compare/setup.sh. Writes
# bench/compare/results/latest.json and regenerates docs/BENCHMARKS.md and
# its plots. Tools that are missing are skipped with a note.
set -uo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
REPO="$(cd "$HERE/../.." && pwd)"
BUILD="$REPO/build-bench"

if [ $# -lt 1 ] || [ ! -d "$1/zh/pd1998" ] || [ ! -d "$1/en/ewt" ]; then
    echo "usage: bash bench/compare/run.sh CORPORA_DIR [--tuned] [--runs N] [--zh-mb MB] [--en-mb MB] [--work DIR]" >&2
    echo "CORPORA_DIR must hold zh/pd1998, zh/gsdsimp and en/ewt" >&2
    exit 2
fi
CORPORA="$(cd "$1" && pwd)"
shift
# The report names the corpora relative to the repository, never by the machine's own path.
export BENCH_COMMAND="bash bench/compare/run.sh $(realpath --relative-to="$REPO" "$CORPORA") $*"
tuned=0
pass=()
for arg in "$@"; do
    if [ "$arg" = --tuned ]; then tuned=1; else pass+=("$arg"); fi
done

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

# The Python package, into a venv that sees Debian's pybind11 and setuptools.
VENV="$BUILD/python-venv"
echo "Installing the Python package into $VENV" >&2
rm -rf "$VENV"
if "$PY" -m venv --system-site-packages "$VENV" >>"$LOG" 2>&1 &&
    "$VENV/bin/pip" install --no-build-isolation "$REPO/python" >>"$LOG" 2>&1; then
    pass+=(--tarnel-python "$VENV/bin/python")
else
    echo "Install of the Python package failed (see $LOG): its rows are skipped" >&2
fi

if [ $tuned -eq 1 ]; then
    # Models trained without the dev splits, so that tarnel's dev figures are held out.
    TUNED="$BUILD/tuned-models"
    echo "Training held-out models into $TUNED (tools/train-models.sh --tune)" >&2
    rm -rf "$TUNED"
    if BUILD_DIR="$REPO/build-bench-train" bash "$REPO/tools/train-models.sh" --tune "$CORPORA" "$TUNED" \
        >"$BUILD/tuned-models.log" 2>&1; then
        pass+=(--accuracy-models "$TUNED" --accuracy-note \
            "models trained on the training splits only (tools/train-models.sh --tune), so the dev figures are held out")
    else
        echo "Training failed (see $BUILD/tuned-models.log): scoring the shipped data/ models" >&2
    fi
fi

"$PY" "$HERE/bench.py" "$CORPORA" --repo "$REPO" --build "$BUILD" "${pass[@]}" || exit 1
"$PY" "$HERE/report.py" "$HERE/results/latest.json" "$REPO/docs"
