#!/usr/bin/env bash
# Keyword benchmark (not a test): tarnel's TF-IDF and TextRank keywords
# against jieba's extract_tags and textrank on the CSL abstracts (precision,
# recall and F1 at 5 and 10), the top 5 of People's Daily articles, and the
# TF-IDF speed over 10 MB, all in one run of bench/keywords.py.
#   bash bench/keywords.sh [CORPORA_DIR] [OUT_DIR]
# CORPORA_DIR defaults to /work/shared/corpora, OUT_DIR to a folder under
# ${TMPDIR:-/tmp}. Builds the Python package into a virtual environment of
# Debian's python3, which sees python3-jieba (and pybind11, setuptools):
# nothing is downloaded.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
corpora=${1:-/work/shared/corpora}
out=${2:-${TMPDIR:-/tmp}/tarnel-keywords-bench}
python=/usr/bin/python3

if ! "$python" -c "import jieba, pybind11, setuptools, venv" 2>/dev/null; then
    echo "bench: skipped, needs python3-jieba, python3-pybind11, python3-setuptools and python3-venv."
    exit 0
fi
mkdir -p "$out"
rm -rf "$out/venv" "$out/wheel"
"$python" -m venv --system-site-packages "$out/venv"
"$out/venv/bin/python" -m pip wheel --no-build-isolation -q -w "$out/wheel" "$root/python"
"$out/venv/bin/pip" install --no-index -q "$out"/wheel/tarnel-*.whl
# From the output folder, so that the installed package is imported, not the source tree's.
cd "$out"
"$out/venv/bin/python" "$root/bench/keywords.py" "$corpora" "$out"
