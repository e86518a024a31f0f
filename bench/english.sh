#!/usr/bin/env bash
# English tokens and tags against UD (not a test): on the dev splits of EWT
# and GUM, from the sentences' own text (their "# text =" lines), the token
# F1 against the syntactic words and the tagged F1 of tokpos under each of
# the rules none, web and ud, then the XPOS accuracy on the gold tokens
# (all words, known and unknown to the training splits).
#   bash bench/english.sh [CORPORA_DIR] [MODEL_DIR]
# CORPORA_DIR defaults to /work/shared/corpora, MODEL_DIR to data/ (for
# honest tagging figures, a set trained on the training splits alone:
# tools/train-models.sh --tune). BUILD_DIR names a Release build that holds
# tarnel, tarnel-engtag and tarnel-eval (default build-bench, built here).
# Prints "corpus figure value" lines.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/common.sh
. "$root/scripts/common.sh"
corpora=${1:-/work/shared/corpora}
models=$(cd "${2:-$root/data}" && pwd)
build=${BUILD_DIR:-$root/build-bench}
if [ -z "${BUILD_DIR:-}" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF -DTARNEL_SERVICE=OFF >/dev/null
    cmake --build "$build" -j "$jobs" --target tarnel tarnel-engtag tarnel-eval >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

# The "# text = " sentences, their word forms and word/XPOS pairs, line by
# line (multi-word ranges and empty nodes left out).
split_conllu() {
    awk -F '\t' -v raw="$2.raw" -v tok="$2.tok" -v pos="$2.pos" '
        /^# text = / { print substr($0, 10) > raw; next }
        /^#/ { next }
        $0 == "" { if (line != "") { print line > tok; print tagged > pos }; line = ""; tagged = ""; next }
        $1 ~ /^[0-9]+$/ { line = line (line == "" ? "" : " ") $2; tagged = tagged (tagged == "" ? "" : " ") $2 "/" $5 }
        END { if (line != "") { print line > tok; print tagged > pos } }
    ' "$1"
}

figure() { awk -v set="$1" -v name="$2" '{ print set, name "_" $1, $2 }'; }

for set in ewt gum; do
    d=$work/$set
    split_conllu "$corpora/en/$set/dev.conllu" "$d"
    split_conllu "$corpora/en/$set/train.conllu" "$d-train"
    for rules in none web ud; do
        if ! "$build/tarnel" -d "$models" -e utf8 -r "$rules" -t tokpos -i "$d.raw" -o "$d.$rules.tokpos" \
            >/dev/null 2>"$work/err"; then
            echo "$set $rules skipped: $(tail -1 "$work/err")"
            continue
        fi
        "$build/tarnel" -d "$models" -e utf8 -r "$rules" -t tok -i "$d.raw" -o "$d.$rules.tok" >/dev/null 2>&1
        "$build/tarnel-eval" tok --gold "$d.tok" --sys "$d.$rules.tok" 2>/dev/null | grep _f1 | figure "$set" "$rules"
        # The tagged tokens' own F1, for tokpos may cut otherwise than tok.
        sed 's#/[^ /]* # #g; s# $##' "$d.$rules.tokpos" >"$d.$rules.tokpos.words"
        "$build/tarnel-eval" tok --gold "$d.tok" --sys "$d.$rules.tokpos.words" 2>/dev/null | grep _f1 |
            figure "$set" "${rules}_tokpos"
        "$build/tarnel-eval" segpos --gold "$d.pos" --sys "$d.$rules.tokpos" 2>/dev/null | grep _f1 | figure "$set" "$rules"
    done
    "$build/tarnel-engtag" -d "$models" -e utf8 "$d.tok" "$d.gold.tagged" >/dev/null 2>&1
    "$build/tarnel-eval" pos --gold "$d.pos" --sys "$d.gold.tagged" --train-words "$d-train.pos" 2>/dev/null |
        grep accuracy | figure "$set" gold_tokens
done
