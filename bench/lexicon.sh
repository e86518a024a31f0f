#!/usr/bin/env bash
# Soft against hard user words (not a test): segmentation F1 on Weibo dev
# (NLPCC 2016) with a list of Weibo words given as likely words (-l) and as
# user words (-u). The list is the words of two characters or more of the
# Weibo training split that the People's Daily training split lacks, with
# their counts there.
#   bash bench/lexicon.sh [CORPORA_DIR] [MODEL_DIR] [OUT_DIR]
# CORPORA_DIR defaults to /work/shared/corpora, MODEL_DIR to data/, OUT_DIR
# to a folder under ${TMPDIR:-/tmp}; the figures are printed and kept in
# OUT_DIR/results.md.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/common.sh
. "$root/scripts/common.sh"
corpora=${1:-/work/shared/corpora}
models=$(cd "${2:-$root/data}" && pwd)
out=${3:-${TMPDIR:-/tmp}/tarnel-lexicon-bench}

if ! have_models "${chinese_models[@]}"; then
    echo "bench: skipped, the Chinese models are not in data/."
    exit 0
fi
# tarnel and tarnel-eval (a tool), Release.
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF -DTARNEL_SERVICE=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target tarnel tarnel-eval >/dev/null
tarnel=$build/tarnel
evaluate=$build/tarnel-eval
mkdir -p "$out"

weibo=$corpora/zh/nlpcc2016-weibo
tr -d ' ' <"$weibo/dev.seg.utf8" >"$out/dev.raw"
# Words of the Weibo training split the People's Daily one lacks, by count
# (GBK characters only, none with an ideographic space, which ends a word).
python3 - "$corpora/zh/pd1998/train.seg.utf8" "$weibo/train.seg.utf8" >"$out/words.txt" <<'PY'
import collections, sys
known = {w for line in open(sys.argv[1], encoding="utf-8") for w in line.split()}
counts = collections.Counter(w for line in open(sys.argv[2], encoding="utf-8") for w in line.split()
                             if len(w) >= 2 and w not in known and "\u3000" not in w)
for word, count in sorted(counts.items()):
    try:
        word.encode("gbk")
    except UnicodeEncodeError:
        continue
    print(word, count)
PY
cut -d' ' -f1 "$out/words.txt" >"$out/user-words.txt"

figure() { # name options...
    local name=$1
    shift
    "$tarnel" -d "$models" -e utf8 -r none -t seg -i "$out/dev.raw" -o "$out/$name.out" "$@" >/dev/null 2>&1
    printf '| %s | %s |\n' "$name" "$("$evaluate" seg -e utf8 --gold "$weibo/dev.seg.utf8" --sys "$out/$name.out" |
        awk '$1 == "seg_f1" { print $2 }')"
}
{
    echo "Weibo dev segmentation F1, models $models, $(wc -l <"$out/words.txt") words"
    echo
    echo "| run | seg F1 |"
    echo "|---|---|"
    figure none
    figure "-l" -l "$out/words.txt"
    figure "-u" -u "$out/user-words.txt"
    figure "-l and -u" -l "$out/words.txt" -u "$out/user-words.txt"
} | tee "$out/results.md"
