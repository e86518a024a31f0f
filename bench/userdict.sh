#!/usr/bin/env bash
# User dictionary benchmark (not a test): load time and throughput of -u with
# a 100,000-word dictionary, and segmentation F1 on the GSDSimp and Weibo dev
# sets with and without an oracle lexicon, for tarnel and jieba.
#   bash bench/userdict.sh [CORPORA_DIR] [OUT_DIR]
# CORPORA_DIR defaults to /work/shared/corpora, OUT_DIR to a folder under
# ${TMPDIR:-/tmp}; the figures are printed and kept in OUT_DIR/results.md.
# Needs the shipped models in data/, farm-bench for the speed figures and
# python3-jieba for jieba's.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/common.sh
. "$root/scripts/common.sh"
corpora=${1:-/work/shared/corpora}
out=${2:-${TMPDIR:-/tmp}/tarnel-userdict-bench}

if ! have_models "${chinese_models[@]}"; then
    echo "bench: skipped, the Chinese models are not in data/."
    exit 0
fi
build_release
# Debian's python3 has python3-jieba, whatever python3 comes first on PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" "$root/bench/userdict.py" "$tarnel" "$root/data" "$corpora" "$out"
