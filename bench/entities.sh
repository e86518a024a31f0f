#!/usr/bin/env bash
# Speed of the entity tasks (not a test): ner against segpos on People's
# Daily dev and tokner against tokpos on EWT dev, as raw text, each the best
# of three runs on one thread, with the load time (a one-line input) apart.
#   bash bench/entities.sh [CORPORA_DIR] [MODEL_DIR]
# CORPORA_DIR defaults to /work/shared/corpora, MODEL_DIR to data/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/common.sh
. "$root/scripts/common.sh"
corpora=${1:-/work/shared/corpora}
models=$(cd "${2:-$root/data}" && pwd)
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF -DTARNEL_SERVICE=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target tarnel >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The raw sentences: People's Daily dev without its spaces and tags, the "# text" lines of EWT dev.
sed 's/\/[^ ]* //g; s/ //g' "$corpora/zh/pd1998/dev.pos.utf8" >"$work/zh.txt"
sed -n 's/^# text = //p' "$corpora/en/ewt/dev.conllu" >"$work/en.txt"
echo x >"$work/one.txt"

best() {
    local task=$1 input=$2 best=
    for _ in 1 2 3; do
        local start end
        start=$(date +%s.%N)
        "$build/tarnel" -d "$models/" -e utf8 -t "$task" -i "$input" -o /dev/null >/dev/null 2>&1
        end=$(date +%s.%N)
        best=$(echo "$end - $start" | bc | awk -v b="$best" '{ print (b == "" || $1 < b) ? $1 : b }')
    done
    echo "$best"
}

printf '| Task | Input | Seconds (best of 3) | Load (s) | KB/s after load |\n|---|---|---|---|---|\n'
for pair in "segpos zh" "ner zh" "tokpos en" "tokner en"; do
    read -r task lang <<<"$pair"
    total=$(best "$task" "$work/$lang.txt")
    load=$(best "$task" "$work/one.txt")
    size=$(stat -c %s "$work/$lang.txt")
    rate=$(echo "$size / 1024 / ($total - $load)" | bc -l)
    printf '| %s | %s | %.2f | %.2f | %.0f |\n' "$task" "$lang" "$total" "$load" "$rate"
done
