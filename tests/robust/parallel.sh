#!/usr/bin/env bash
# The GNU parallel recipe on the shipped models, not part of ctest: splits a
# generated text (default 3 MB of Chinese, UTF-8, and 1 MB of English) into
# small blocks and checks that
#   parallel --pipe --keep-order --block SIZE -j 4 tarnel -e utf8 -t TASK -i - -o -
# writes exactly what one tarnel run writes, for seg, segpos and tokpos, and
# that parallel really split the input into several blocks.
#
# Usage: tests/robust/parallel.sh [MEGABYTES]
# Environment: TARNEL_BIN (default: a Release build in build-big-input),
# TARNEL_DATA (data directory, default data/ at the repo root),
# TARNEL_PARALLEL_BLOCK (block size, default 256k, so that a few megabytes
# make many blocks).
set -euo pipefail

megabytes=${1:-3}
root=$(cd "$(dirname "$0")/../.." && pwd)
data=${TARNEL_DATA:-$root/data}
block=${TARNEL_PARALLEL_BLOCK:-256k}

if ! command -v parallel >/dev/null; then
  echo "parallel.sh: GNU parallel is not installed (Debian package parallel)" >&2
  exit 1
fi
if [ ! -f "$data/binarySegModel" ]; then
  echo "parallel.sh: no models in $data (set TARNEL_DATA)" >&2
  exit 1
fi
if [ -z "${TARNEL_BIN:-}" ]; then
  # shellcheck source=scripts/common.sh
  . "$root/scripts/common.sh"
  BUILD_DIR=$root/build-big-input build_release
  TARNEL_BIN=$tarnel
fi
TARNEL_BIN=$(cd "$(dirname "$TARNEL_BIN")" && pwd)/$(basename "$TARNEL_BIN")

work=$(mktemp -d "${TMPDIR:-/tmp}/tarnel-parallel-XXXXXX")
trap 'rm -rf "$work"' EXIT
ln -s "$(cd "$data" && pwd)" "$work/data"
python3 "$root/bench/corpus.py" chinese "$work/zh.gbk" "$megabytes" "$data/Dict"
iconv -f GBK -t UTF-8 "$work/zh.gbk" >"$work/zh.txt"
python3 "$root/bench/corpus.py" english "$work/en.txt" 1

failed=0
for task in seg segpos tokpos; do
  input=zh.txt
  if [ "$task" = tokpos ]; then input=en.txt; fi
  (cd "$work" && "$TARNEL_BIN" -e utf8 -t "$task" -i "$input" -o "one.$task" >/dev/null 2>&1)
  (cd "$work" && parallel --will-cite --pipe --keep-order --block "$block" -j 4 --joblog "log.$task" \
      "$TARNEL_BIN" -e utf8 -t "$task" -i - -o - <"$input" >"many.$task" 2>"err.$task")
  blocks=$(($(wc -l <"$work/log.$task") - 1))
  if ! cmp -s "$work/one.$task" "$work/many.$task"; then
    echo "$task: FAILED, parallel output differs from one run"
    failed=1
  elif [ "$blocks" -lt 4 ]; then
    echo "$task: FAILED, parallel ran only $blocks blocks"
    failed=1
  else
    echo "$task: ok, $blocks blocks on 4 jobs, $(wc -l <"$work/one.$task") lines identical to one run"
  fi
done
exit $failed
