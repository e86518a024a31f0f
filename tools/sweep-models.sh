#!/usr/bin/env bash
# Trains the People's Daily and English ME models with several trainer
# settings and tabulates, for each, the binary model size, the load time,
# the decoding time and the development figures, so that a compact model
# can be chosen on the development sets.
#
#   tools/sweep-models.sh CORPORA_DIR WORK_DIR
#
#   CORPORA_DIR as for tools/train-models.sh. WORK_DIR must be new or empty;
#   it gets the set of "tools/train-models.sh --tune" (base/), which supplies
#   the files a variant does not train, one set per variant with its model
#   swapped in (seg/NAME, pos/NAME, eng/NAME) beside its options, training
#   log and figures, and tables.md, the tables also written to standard output.
#
# Environment:
#   SEG_VARIANTS, POS_VARIANTS, ENG_VARIANTS  the trainer options of each
#       variant, separated by ";" (default: the L2 setting chosen for the
#       model, then --l1 0.25, 0.5, 1, 2 and 4 with its iterations and cut-off)
#   REUSE      an earlier WORK_DIR whose base set, and whose variants trained
#              with the same options, are taken instead of trained again
#   THREADS    threads for all trainings together (default 8)
#   JOBS       trainings at once (default 4), each with THREADS / JOBS threads
#   RUNS       timing runs: decoding takes the best, loading the median (default 3)
#   BUILD_DIR  release build of the tools (default build-train)
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 CORPORA_DIR WORK_DIR" >&2
    exit 2
fi
if [ -d "$2" ] && [ -n "$(ls -A "$2")" ]; then
    echo "$0: $2 already holds files; name a new directory" >&2
    exit 2
fi
corpora=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)
reuse=${REUSE:+$(cd "$REUSE" && pwd)}

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build-train}
threads=${THREADS:-8}
jobs=${JOBS:-4}
per_job=$((threads / jobs > 0 ? threads / jobs : 1))
runs=${RUNS:-3}
export LC_ALL=C

# defaults SIGMA2 REST: L2 with SIGMA2, then L1 at each strength, all with REST.
defaults() {
    local c
    printf -- '--l2 %s %s;' "$1" "$2"
    for c in 0.25 0.5 1 2 4; do printf -- '--l1 %s %s;' "$c" "$2"; done
}
declare -A variants=(
    [seg]=${SEG_VARIANTS-$(defaults 4 "--iters 400 --cutoff 2")}
    [pos]=${POS_VARIANTS-$(defaults 4 "--iters 300 --cutoff 6")}
    [eng]=${ENG_VARIANTS-$(defaults 1 "--iters 300 --cutoff 2")}
)
declare -A model_file=([seg]=binarySegModel [pos]=binaryPosModel [eng]=binaryEngPosModel)

step() { printf '== %s (%s)\n' "$1" "$(date +%T)" >&2; }

step "build"
cmake -S "$root" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$threads" >/dev/null

base=$work/base
step "base set"
if [ -n "$reuse" ]; then
    cp -a "$reuse/base" "$reuse/base.figures" "$work/"
else
    THREADS=$threads bash "$root/tools/train-models.sh" --tune "$corpora" "$base" >"$work/base.figures" 2>"$work/base.log"
fi
train=$BUILD_DIR/tarnel-train
c=$work/corpora
bash "$root/tools/prepare-corpora.sh" "$corpora" "$c" 2>"$work/corpora.log"

step "texts"
text=$work/text
mkdir -p "$text"
for i in 1 2 3 4; do cat "$c/pd-dev.raw"; done >"$text/zh"
for i in 1 2 3 4 5 6 7 8; do cat "$c/ewt-dev.raw" "$c/gum-dev.raw"; done >"$text/en"
head -n 1 "$c/pd-dev.raw" >"$text/zh-line"
head -n 1 "$c/ewt-dev.raw" >"$text/en-line"

name_of() { echo "$1" | sed 's/--//g; s/^ *//; s/ *$//; s/  */_/g'; }
# The variants of a model, one a line.
variants_of() { tr ';' '\n' <<<"${variants[$1]}" | grep -v '^ *$' || true; }

# train_variant MODEL OPTIONS DIR: the base set in DIR, with MODEL trained
# with OPTIONS swapped in.
train_variant() {
    local model=$1 options=$2 dir=$3
    local -a command
    case $model in
        seg) command=(seg-me --lists "$base" "$c/pd-train.seg" "$c/pdhalf-train.seg") ;;
        pos) command=(pos-me --lists "$base" "$c/pd-train.pos" "$c/pdhalf-train.pos") ;;
        eng) command=(eng-me "$c/ewt-train.pos" "$c/gum-train.pos") ;;
    esac
    # shellcheck disable=SC2086
    if ! "$train" "${command[@]}" --out "$dir.txt" --threads "$per_job" $options 2>"$dir.log"; then
        tail -n 5 "$dir.log" >&2
        return 1
    fi
    "$BUILD_DIR/tarnel-convert" me "$dir.txt" "$dir.model" >/dev/null
    rm "$dir.txt"
    mkdir -p "$dir"
    cp -as "$base/." "$dir/"
    rm "$dir/${model_file[$model]}"
    mv "$dir.model" "$dir/${model_file[$model]}"
}

step "training"
running=0
for model in seg pos eng; do
    mkdir -p "$work/$model"
    while read -r options; do
        dir=$work/$model/$(name_of "$options")
        old=$reuse/$model/$(name_of "$options")
        if [ -n "$reuse" ] && [ -f "$old/${model_file[$model]}" ]; then
            mkdir -p "$dir"
            cp -as "$base/." "$dir/"
            cp --remove-destination "$old/${model_file[$model]}" "$dir/"
            cp "$old.log" "$dir.log"
            continue
        fi
        train_variant "$model" "$options" "$dir" </dev/null &
        running=$((running + 1))
        if [ $running -ge "$jobs" ]; then
            wait -n
            running=$((running - 1))
        fi
    done < <(variants_of "$model")
done
while [ $running -gt 0 ]; do
    wait -n
    running=$((running - 1))
done

# seconds COMMAND...: wall time of one run.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}
# timed best|median SET TASK INPUT
timed() {
    local pick=$1 set=$2 task=$3 input=$4 count=$runs i
    [ "$pick" = median ] && count=$((runs + 2))
    for ((i = 0; i < count; i++)); do
        seconds "$BUILD_DIR/tarnel" -d "$set" -t "$task" -i "$input" -o "$work/out"
    done | sort -n | awk -v pick="$pick" '{ t[NR] = $1 } END { print pick == "best" ? t[1] : t[int((NR + 1) / 2)] }'
}
figure() { awk -v key="$2" '$1 " " $2 == key { print $3 }' "$1"; }
# The iterations and the outcome of a training, from its progress lines.
training() {
    awk '/^iteration / { n = $2; s = $(NF - 1) } /^L-BFGS: / { sub(/^L-BFGS: /, ""); sub(/ \(status.*/, ""); r = $0 }
         END { printf "%s, %s | %.0f", n, r, s }' "$1"
}
megabytes() { stat -L -c %s "$1" | awk '{ printf "%.1f\n", $1 / 1e6 }'; }

declare -A task=([seg]=seg [pos]=segpos [eng]=tokpos)
declare -A lang=([seg]=zh [pos]=zh [eng]=en)
declare -A title=([seg]="Segmentation" [pos]="Chinese POS" [eng]="English POS")
declare -A head=([seg]="F1 | OOV recall | joint F1" [pos]="POS | joint F1" [eng]="EWT | GUM")
declare -A keys=([seg]="pd seg_f1;pd oov_recall;pd segpos_f1" [pos]="pd pos_accuracy;pd segpos_f1"
    [eng]="ewt pos_accuracy;gum pos_accuracy")

# row MODEL OPTIONS: the table row of one variant.
row() {
    local model=$1 set key cells=""
    local -a list
    set=$work/$model/$(name_of "$2")
    BUILD_DIR=$BUILD_DIR bash "$root/tools/evaluate-models.sh" "$c" "$set" >"$set.figures"
    IFS=';' read -ra list <<<"${keys[$model]}"
    for key in "${list[@]}"; do cells="$cells | $(figure "$set.figures" "$key")"; done
    printf '| %s | %s | %s | %s%s | %s |\n' "\`$2\`" "$(megabytes "$set/${model_file[$model]}")" \
        "$(timed median "$set" "${task[$model]}" "$text/${lang[$model]}-line")" \
        "$(timed best "$set" "${task[$model]}" "$text/${lang[$model]}")" "$cells" "$(training "$set.log")"
}

step "evaluation and timing"
{
    echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start of the timing."
    echo "Decoding: best of $runs runs on $(wc -c <"$text/zh") bytes of People's Daily dev (GBK) or"
    echo "$(wc -l <"$text/en") lines of EWT + GUM dev; load: median of $((runs + 2)) runs on one line."
    for model in seg pos eng; do
        printf '\n%s\n\n| Variant | MB | load s | %s s | %s | iterations | training s |\n' \
            "${title[$model]}" "${task[$model]}" "${head[$model]}"
        separators=${head[$model]//[^|]/}
        echo "|---|---|---|---|${separators//|/---|}---|---|---|"
        while read -r options; do row "$model" "$options" </dev/null; done < <(variants_of "$model")
    done
    echo
    echo "Load average $(cut -d' ' -f1-3 /proc/loadavg) at the end."
} | tee "$work/tables.md"
rm -f "$work/out"
step "done"
