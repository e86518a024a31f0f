#!/usr/bin/env bash
# Scores a model set on the development splits, one "set name value" line
# per figure on standard output.
#
#   tools/evaluate-models.sh [--set pd|gsd] PREPARED_DIR MODEL_DIR
#
#   PREPARED_DIR holds the output of tools/prepare-corpora.sh, MODEL_DIR a
#   complete model set of the named set (see tools/train-models.sh).
# Environment: BUILD_DIR (default build-train), where tarnel, tarnel-engtag
# and tarnel-eval are built.
set -euo pipefail

set_name=pd
if [ $# -gt 2 ] && [ "$1" = --set ]; then
    set_name=$2
    shift 2
fi
if [ $# -ne 2 ] || { [ "$set_name" != pd ] && [ "$set_name" != gsd ]; }; then
    echo "usage: $0 [--set pd|gsd] PREPARED_DIR MODEL_DIR" >&2
    exit 2
fi
c=$(cd "$1" && pwd)
models=$(cd "$2" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-train}
evaluate=$build/tarnel-eval
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

run=$work/run
mkdir -p "$run"
ln -s "$models" "$run/data"
tarnel() { (cd "$run" && "$build/tarnel" -i "$1" -o "$2" -t "$3" >/dev/null 2>"$work/tarnel.err") || {
    cat "$work/tarnel.err" >&2
    return 1
}; }
figures() { sed "s/^/$1 /"; }
dev_sets=gsd
[ "$set_name" = pd ] && dev_sets="pd pdhalf"
for d in $dev_sets; do
    tarnel "$c/$d-dev.raw" "$work/$d.seg.out" seg
    "$evaluate" seg --gold "$c/$d-dev.seg" --sys "$work/$d.seg.out" --train-words "$c/$d-train.seg" | figures "$d"
    tarnel "$c/$d-dev.seg" "$work/$d.pos.out" pos
    "$evaluate" pos --gold "$c/$d-dev.pos" --sys "$work/$d.pos.out" --train-words "$c/$d-train.pos" | figures "$d"
    tarnel "$c/$d-dev.raw" "$work/$d.segpos.out" segpos
    "$evaluate" segpos --gold "$c/$d-dev.pos" --sys "$work/$d.segpos.out" | figures "$d"
done
# Other domains, segmented by the People's Daily models.
for d in $([ "$set_name" = pd ] && echo weibo gsd); do
    tarnel "$c/$d-dev.raw" "$work/$d.seg.out" seg
    "$evaluate" seg --gold "$c/$d-dev.seg" --sys "$work/$d.seg.out" --train-words "$c/pd-train.seg" | figures "$d"
done
for d in $([ "$set_name" = pd ] && echo ewt gum); do
    awk '{ line = ""; for (i = 1; i <= NF; i++) { w = $i; sub(/\/[^\/]*$/, "", w); line = line (i > 1 ? " " : "") w } print line }' \
        "$c/$d-dev.pos" >"$work/$d.words"
    (cd "$run" && "$build/tarnel-engtag" "$work/$d.words" "$work/$d.tag.out" >/dev/null 2>&1)
    "$evaluate" pos --gold "$c/$d-dev.pos" --sys "$work/$d.tag.out" | figures "$d"
    tarnel "$c/$d-dev.raw" "$work/$d.tok.out" tok
    "$evaluate" tok --gold "$c/$d-dev.tok" --sys "$work/$d.tok.out" | figures "$d"
done
