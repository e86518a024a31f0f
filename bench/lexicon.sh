#!/usr/bin/env bash
# Soft against hard user words (not a test): segmentation F1 on Weibo dev
# (NLPCC 2016) with a list of Weibo words given as likely words (-l) and as
# user words (-u), and the share of the gain of -u that -l captures. The list
# is the words of two characters or more of Weibo dev that the People's Daily
# training split lacks, with their counts there. A list with wrong entries
# adds the 3,000 character pairs that straddle a word boundary of Weibo dev
# most often (none of them a word of either split), with that count: -l
# with it must not score below the run without a list.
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
# Words of Weibo dev the People's Daily training split lacks, by count (GBK
# characters only, none with an ideographic space, which ends a word), and
# the pairs across its word boundaries.
python3 - "$corpora/zh/pd1998/train.seg.utf8" "$weibo/dev.seg.utf8" "$out/words.txt" "$out/wrong.txt" <<'PY'
import collections, sys
known = {w for line in open(sys.argv[1], encoding="utf-8") for w in line.split()}
lines = [line.split() for line in open(sys.argv[2], encoding="utf-8")]
seen = {w for words in lines for w in words}


def gbk(word):
    try:
        word.encode("gbk")
    except UnicodeEncodeError:
        return False
    return "\u3000" not in word


counts = collections.Counter(w for words in lines for w in words if len(w) >= 2 and w not in known and gbk(w))
pairs = collections.Counter(a[-1] + b[0] for words in lines for a, b in zip(words, words[1:]))
wrong = [(p, n) for p, n in pairs.most_common() if p not in known and p not in seen and gbk(p)][:3000]
with open(sys.argv[3], "w", encoding="utf-8") as out:
    for word, count in sorted(counts.items()):
        print(word, count, file=out)
with open(sys.argv[4], "w", encoding="utf-8") as out:
    for word, count in sorted(counts.items()) + wrong:
        print(word, count, file=out)
PY
cut -d' ' -f1 "$out/words.txt" >"$out/user-words.txt"

f1() { # name options...: the F1 of a run
    local name=$1
    shift
    "$tarnel" -d "$models" -e utf8 -r none -t seg -i "$out/dev.raw" -o "$out/$name.out" "$@" >/dev/null 2>&1
    "$evaluate" seg -e utf8 --gold "$weibo/dev.seg.utf8" --sys "$out/$name.out" 2>/dev/null | awk '$1 == "seg_f1" { print $2 }'
}
none=$(f1 none)
soft=$(f1 soft -l "$out/words.txt")
hard=$(f1 hard -u "$out/user-words.txt")
both=$(f1 both -l "$out/words.txt" -u "$out/user-words.txt")
wrong=$(f1 wrong -l "$out/wrong.txt")
{
    echo "Weibo dev segmentation F1, models $models, $(wc -l <"$out/words.txt") words"
    echo
    echo "| run | seg F1 |"
    echo "|---|---|"
    echo "| none | $none |"
    echo "| -l | $soft |"
    echo "| -u | $hard |"
    echo "| -l and -u | $both |"
    echo "| -l with 3,000 wrong entries | $wrong |"
    echo
    awk -v n="$none" -v l="$soft" -v u="$hard" -v w="$wrong" 'BEGIN {
        printf "-l captures %.0f %% of the gain of -u; with wrong entries %+.4f against none\n", 100 * (l - n) / (u - n), w - n }'
} | tee "$out/results.md"
