#!/usr/bin/env bash
# Builds tarnel (Release) and runs it on a few Chinese and English sentences
# with the models shipped in data/. First it checks for the Debian packages
# that this build needs (scripts/packages.sh).
#   bash scripts/demo.sh            build in build-release/
#   BUILD_DIR=dir bash scripts/demo.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/common.sh
. "$root/scripts/common.sh"

bash "$root/scripts/packages.sh" program
echo "Building tarnel (Release) ..."
build_release

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# tarnel finds its models in data/ below the working directory.
cd "$root"
ran=0

# run_tarnel IN OUT TASK: UTF-8 in and out; keeps tarnel's banner and
# progress out of the demo unless it fails.
run_tarnel() {
    if ! "$tarnel" -e utf8 -i "$1" -o "$2" -t "$3" >"$work/log" 2>&1; then
        cat "$work/log"
        exit 1
    fi
}

show_time() {
    grep "^It takes" "$work/log" || true
}

if have_models "${chinese_models[@]}"; then
    cat >"$work/zh.utf8" <<'TEXT'
今天上午，我们在图书馆讨论了新的研究计划。
用户在微博上说：这部手机😀真好用！
这家小店的面条味道很好，价格也不贵。
他昨天坐火车去了北京，下周一回来。
2011年全国科技大会在上海举行。
TEXT
    echo "== Chinese: segmentation and POS tagging (tarnel -e utf8 -t segpos) =="
    run_tarnel "$work/zh.utf8" "$work/zh.out" segpos
    cat "$work/zh.out"
    show_time
    echo
    ran=1
else
    echo "note: the Chinese models (${chinese_models[*]}) are not all in data/ yet; skipping the Chinese demo."
fi

if have_models "${english_models[@]}"; then
    cat >"$work/en.txt" <<'TEXT'
Mr. Brown said he'd arrive in Boston on Monday.
We can't finish the report before Friday, so we'll send it next week.
The old bridge over the river isn't safe for heavy trucks.
TEXT
    echo "== English: tokenization and POS tagging (tarnel -e utf8 -t tokpos) =="
    run_tarnel "$work/en.txt" "$work/en.out" tokpos
    cat "$work/en.out"
    show_time
    echo
    ran=1
else
    echo "note: the English models (${english_models[*]}) are not all in data/ yet; skipping the English demo."
fi

if [ "$ran" -eq 0 ]; then
    echo "note: tarnel is built ($tarnel), but there is nothing to demonstrate until the models are in data/."
fi
