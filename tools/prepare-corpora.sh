#!/usr/bin/env bash
# Builds the GBK training and evaluation files of tarnel from the annotated
# corpora (UTF-8).  Usage: prepare-corpora.sh CORPORA_DIR OUT_DIR
#
# A line holding a character that GBK cannot encode is dropped whole (a
# half-converted word/TAG pair would be a broken token); the number of
# dropped lines is reported per file.  Segmented files are derived from the
# POS files where both exist, so the two stay parallel.
#
# Output (all in OUT_DIR):
#   pd-{train,dev}.{pos,seg}, pd-dev.raw          People's Daily, GBK
#   pdhalf-{train,dev}.{pos,seg}, pdhalf-dev.raw  the same with ASCII digits,
#                                                 letters, "%" and "."
#   gsd-{train,dev}.{pos,seg}, gsd-dev.raw        UD GSDSimp, GBK
#   weibo-{train,dev}.seg, weibo-dev.raw          NLPCC Weibo, GBK
#   {ewt,gum}-{train,dev}.pos                     English word/TAG lines
#   {ewt,gum}-dev.raw, {ewt,gum}-dev.tok          English sentences and
#                                                 their gold tokens
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 CORPORA_DIR OUT_DIR" >&2
    exit 2
fi
corpora=$1
out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export LC_ALL=C

require() {
    if [ ! -r "$1" ]; then
        echo "Cannot read $1" >&2
        exit 1
    fi
}

# to_gbk IN OUT: the lines of IN that survive the round trip to GBK.
to_gbk() {
    local in=$1 dst=$2 name
    name=$(basename "$dst")
    require "$in"
    iconv -c -f utf-8 -t gbk "$in" >"$work/gbk" 2>/dev/null || true
    iconv -f gbk -t utf-8 "$work/gbk" >"$work/back"
    # Keep a line only when its converted form reads back unchanged.
    awk -v back="$work/back" -v gbk="$work/gbk" -v name="$name" '
        {
            if ((getline b < back) <= 0) b = ""
            if ((getline g < gbk) <= 0) g = ""
            if (b == $0) print g; else dropped++
        }
        END { printf "%s: %d lines, %d dropped (not GBK)\n", name, NR, dropped + 0 > "/dev/stderr" }
    ' "$in" >"$dst"
}

# Full-width digits, letters, percent sign and decimal point as ASCII.
to_half_width() {
    perl -CSD -Mutf8 -pe 'tr/０-９Ａ-Ｚａ-ｚ％．/0-9A-Za-z%./' "$1" >"$2"
}

# Words of a word/TAG file (split at the last "/").
strip_tags() {
    awk '{ line = ""
           for (i = 1; i <= NF; i++) {
               w = $i; sub(/\/[^\/]*$/, "", w)
               line = line (i > 1 ? " " : "") w
           }
           print line }' "$1" >"$2"
}

# Unsegmented text of a segmented file.
remove_spaces() {
    tr -d ' ' <"$1" >"$2"
}

chinese_pos_set() {
    local src=$1 prefix=$2 split
    for split in train dev; do
        to_gbk "$src/$split.pos.utf8" "$out/$prefix-$split.pos"
        strip_tags "$out/$prefix-$split.pos" "$out/$prefix-$split.seg"
    done
    remove_spaces "$out/$prefix-dev.seg" "$out/$prefix-dev.raw"
}

half_width_pd() {
    local split
    for split in train dev; do
        to_half_width "$corpora/zh/pd1998/$split.pos.utf8" "$work/half.utf8"
        to_gbk "$work/half.utf8" "$out/pdhalf-$split.pos"
        strip_tags "$out/pdhalf-$split.pos" "$out/pdhalf-$split.seg"
    done
    remove_spaces "$out/pdhalf-dev.seg" "$out/pdhalf-dev.raw"
}

weibo() {
    local split
    for split in train dev; do
        to_gbk "$corpora/zh/nlpcc2016-weibo/$split.seg.utf8" "$out/weibo-$split.seg"
    done
    remove_spaces "$out/weibo-dev.seg" "$out/weibo-dev.raw"
}

# The "# text = " sentences of a CoNLL-U file and, line by line, the forms of
# its word lines (multiword ranges and empty nodes left out).
conllu_text_and_tokens() {
    local conllu=$1 raw=$2 tok=$3
    require "$conllu"
    awk -F '\t' -v raw="$raw" -v tok="$tok" '
        /^# text = / { print substr($0, 10) > raw; next }
        /^#/ { next }
        $0 == "" { if (line != "") print line > tok; line = ""; next }
        $1 ~ /^[0-9]+$/ { line = line (line == "" ? "" : " ") $2 }
        END { if (line != "") print line > tok }
    ' "$conllu"
    if [ "$(wc -l <"$raw")" -ne "$(wc -l <"$tok")" ]; then
        echo "$conllu: sentences and token lines differ in number" >&2
        exit 1
    fi
}

english_set() {
    local src=$1 prefix=$2 split
    for split in train dev; do
        require "$src/$split.pos.txt"
        cat "$src/$split.pos.txt" >"$out/$prefix-$split.pos"
    done
    conllu_text_and_tokens "$src/dev.conllu" "$out/$prefix-dev.raw" "$out/$prefix-dev.tok"
    echo "$prefix-dev.raw: $(wc -l <"$out/$prefix-dev.raw") sentences" >&2
}

chinese_pos_set "$corpora/zh/pd1998" pd
half_width_pd
chinese_pos_set "$corpora/zh/gsdsimp" gsd
weibo
english_set "$corpora/en/ewt" ewt
english_set "$corpora/en/gum" gum
