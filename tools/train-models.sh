#!/usr/bin/env bash
# Rebuilds every data file of tarnel from the annotated corpora, then
# evaluates the result.
#
#   tools/train-models.sh [--set pd|gsd|fast] [--tune] [--force] CORPORA_DIR OUT_DIR
#
#   CORPORA_DIR holds the corpora that ../shared/corpora/SOURCES.md describes.
#   OUT_DIR must be new or empty, so that a run never overwrites the shipped
#   models by accident; --force writes into a directory that holds files
#   (data/, say, to replace the shipped set on purpose).
#
#   --set pd    (default) People's Daily Chinese models plus the English
#               models (EWT + GUM): the set shipped in data/.
#   --set gsd   the openly licensed Chinese set trained on UD GSDSimp: the
#               set shipped in models/gsdsimp/ (Chinese files only).
#   --set fast  the pd set with the linear-chain segmentation model
#               (fastSegModel) in place of the ME model and the LM: the
#               segmentation of models/fast/, whose other files are data/'s.
#   --tune      train on the training splits only, so that the figures on
#               the development splits are honest. Without it the Chinese
#               models are trained on train + dev, as shipped.
#
# The figures go to standard output, one "set name value" line each; the
# trainer options are the ones chosen on the development sets (see
# data/README.md) and can be overridden with SEG_OPTIONS, POS_OPTIONS,
# DICT_OPTIONS, ENG_OPTIONS, ENGDICT_OPTIONS and FAST_OPTIONS. The ME models get every
# extra feature template of the trainer (its default; "--templates none"
# trains the fixed templates alone). Both sets also get the open lexicon
# (the file Lexicon, made by tools/lexicon.py from the word lists of
# LEXICON_SOURCES, by default jieba's dict.txt of the Debian package
# python3-jieba) and the lexicon templates of both Chinese models.
# ENG_LEXICON=1 trains the English model with its lexicon templates too, on
# the file EngLexicon that tools/eng-lexicon.py makes from WordNet (Debian
# package wordnet-base) and MASC (CORPORA_DIR/en/masc/masc.pos.txt).
# Environment: BUILD_DIR (default build-train), THREADS (default: nproc).
set -euo pipefail

set_name=pd
tune=0
force=0
while [ $# -gt 2 ]; do
    case $1 in
        --set) set_name=$2; shift 2 ;;
        --tune) tune=1; shift ;;
        --force) force=1; shift ;;
        *) break ;;
    esac
done
if [ $# -ne 2 ] || { [ "$set_name" != pd ] && [ "$set_name" != gsd ] && [ "$set_name" != fast ]; }; then
    echo "usage: $0 [--set pd|gsd|fast] [--tune] [--force] CORPORA_DIR OUT_DIR" >&2
    exit 2
fi
if [ $force -eq 0 ] && [ -d "$2" ] && [ -n "$(ls -A "$2")" ]; then
    echo "$0: $2 already holds files; name a new directory, or add --force to overwrite them" >&2
    exit 2
fi
corpora=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-train}
threads=${THREADS:-$(nproc)}
lexicon_sources=${LEXICON_SOURCES:-/usr/lib/python3/dist-packages/jieba/dict.txt}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

step() { printf '== %s (%s)\n' "$1" "$(date +%T)" >&2; }

step "build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$threads" >/dev/null
train=$build/tarnel-train
convert=$build/tarnel-convert

step "corpora"
bash "$root/tools/prepare-corpora.sh" "$corpora" "$work/c"
c=$work/c

# Training files per set. The half-width copy of People's Daily teaches the
# ME models the ASCII digits and letters of real text. The LM and the name
# lists see one copy only: doubled counts would leave Kneser-Ney without the
# singletons its discounts need and shift the lists' count thresholds, and
# the LM's tokens for digits and letters are class codes anyway.
fast=0
if [ "$set_name" = fast ]; then
    fast=1
    set_name=pd
fi
if [ "$set_name" = pd ]; then
    zh_pos="$c/pd-train.pos $c/pdhalf-train.pos"
    zh_seg="$c/pd-train.seg $c/pdhalf-train.seg"
    zh_lm="$c/pd-train.seg"
    zh_names="$c/pd-train.pos"
    if [ $tune -eq 0 ]; then
        zh_pos="$zh_pos $c/pd-dev.pos $c/pdhalf-dev.pos"
        zh_seg="$zh_seg $c/pd-dev.seg $c/pdhalf-dev.seg"
        zh_lm="$zh_lm $c/pd-dev.seg"
        zh_names="$zh_names $c/pd-dev.pos"
    fi
    zh_dev=pd
    # L1 keeps a tenth of the weights of L2 (or less) at the same figures.
    seg_options="--l1 0.5 --iters 800 --cutoff 2"
    # Every feature of the doubled corpus counts twice: 6 here is 3 per copy.
    pos_options="--l1 2 --iters 300 --cutoff 6"
    # The segmentation model learns from a lexicon that lacks a share of
    # its words, as text from other domains holds words the lexicon lacks.
    seg_lexicon_options="--lexicon-dropout 0.4"
    fast_options="--iters 10 --lexicon-dropout 0.2"
else
    zh_pos="$c/gsd-train.pos"
    zh_seg="$c/gsd-train.seg"
    if [ $tune -eq 0 ]; then
        zh_pos="$zh_pos $c/gsd-dev.pos"
        zh_seg="$zh_seg $c/gsd-dev.seg"
    fi
    zh_lm=$zh_seg
    zh_names=$zh_pos
    zh_dev=gsd
    seg_options="--l2 4 --iters 400"
    pos_options="--l2 1 --iters 300"
    # On GSDSimp's own dev text the dropout cost 0.0017 F1.
    seg_lexicon_options=
fi
en_pos="$c/ewt-train.pos $c/gum-train.pos"
if [ $tune -eq 0 ]; then
    en_pos="$en_pos $c/ewt-dev.pos $c/gum-dev.pos"
fi

lists=$out
step "character lists"
# shellcheck disable=SC2086
"$train" charlists --out "$lists" $zh_names
"$convert" charclass "$lists" "$out/binarySource" >/dev/null
if [ "$set_name" = pd ]; then
    "$train" abbtitle --out "$out/abbtitle"
fi

step "lexicon"
# shellcheck disable=SC2086
python3 "$root/tools/lexicon.py" "$out/Lexicon" $lexicon_sources
lexicon=(--lexicon "$out/Lexicon")

if [ $fast -eq 1 ]; then
    step "linear-chain segmentation model"
    # shellcheck disable=SC2086
    "$train" seg-fast --lists "$lists" --out "$out/fastSegModel" ${FAST_OPTIONS:-$fast_options} "${lexicon[@]}" $zh_seg
else
    step "segmentation LM"
    # shellcheck disable=SC2086
    "$train" seg-lm --lists "$lists" --out "$work/seg.arpa" --dev "$c/$zh_dev-dev.seg" $zh_lm
    "$convert" lm "$work/seg.arpa" "$out/binarySegLM" >/dev/null

    step "segmentation model"
    # shellcheck disable=SC2086
    "$train" seg-me --lists "$lists" --out "$work/seg.txt" --threads "$threads" \
        ${SEG_OPTIONS:-$seg_options} "${lexicon[@]}" $seg_lexicon_options $zh_seg
    "$convert" me "$work/seg.txt" "$out/binarySegModel" >/dev/null
fi

step "Chinese POS model and dictionary"
# shellcheck disable=SC2086
"$train" pos-me --lists "$lists" --out "$work/pos.txt" --threads "$threads" \
    ${POS_OPTIONS:-$pos_options} "${lexicon[@]}" $zh_pos
"$convert" me "$work/pos.txt" "$out/binaryPosModel" >/dev/null
# shellcheck disable=SC2086
"$train" dict --out "$out/Dict" ${DICT_OPTIONS:-} $zh_pos

if [ "$set_name" = pd ]; then
    step "English POS model and dictionary"
    eng_lexicon=()
    if [ "${ENG_LEXICON:-0}" = 1 ]; then
        python3 "$root/tools/eng-lexicon.py" "$out/EngLexicon" "$corpora/en/masc/masc.pos.txt"
        eng_lexicon=(--lexicon "$out/EngLexicon")
    fi
    # shellcheck disable=SC2086
    "$train" eng-me --out "$work/eng.txt" --threads "$threads" ${ENG_OPTIONS:---l2 1 --iters 300 --cutoff 2} \
        "${eng_lexicon[@]}" $en_pos
    "$convert" me "$work/eng.txt" "$out/binaryEngPosModel" >/dev/null
    # shellcheck disable=SC2086
    "$train" engdict --out "$out/EngDict" ${ENGDICT_OPTIONS:---min-count 2} $en_pos
fi

step "evaluation"
if [ $tune -eq 1 ]; then
    echo "# development figures (models trained on the training splits)"
else
    echo "# figures on the development splits, which are part of the training data here"
fi
BUILD_DIR=$build bash "$root/tools/evaluate-models.sh" --set "$set_name" "$c" "$out"
step "done"
