#!/usr/bin/env bash
# examples/dask_corpus.py on a LocalCluster of 2 worker processes against the
# command line, not part of ctest: a generated Chinese text (UTF-8, several
# files) and an English one, every task; each output file must be the bytes
# that tarnel -e utf8 -t TASK writes for its input.
#
# Usage: tests/robust/dask.sh [BUILD_DIR]
# BUILD_DIR (default build-test) holds the tarnel program and the venv with
# the Python package that scripts/test-python.sh made; the venv sees Debian's
# python3-distributed.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-test}")
python=$build/python-venv/bin/python
tarnel=$build/tarnel
if ! "$python" -c "import tarnel, dask.distributed" 2>/dev/null; then
  echo "dask.sh: $python lacks tarnel or dask.distributed (scripts/test-python.sh; Debian package python3-distributed)" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tarnel-dask-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/zh" "$work/en" "$work/words"
python3 "$root/bench/corpus.py" chinese "$work/zh.gbk" 0.3 "$root/data/Dict"
iconv -f GBK -t UTF-8 "$work/zh.gbk" >"$work/zh.utf8"
split -n l/3 --additional-suffix=.txt "$work/zh.utf8" "$work/zh/part"
python3 "$root/bench/corpus.py" english "$work/en/text.txt" 0.2
# pos reads words split by spaces: the command line's segmentation.
for file in "$work"/zh/*.txt; do
  "$tarnel" -e utf8 -t seg -i "$file" -o "$work/words/$(basename "$file")" >/dev/null 2>&1
done

failed=0
for task in seg segpos pos tok tokpos; do
  case $task in
    seg | segpos) input=$work/zh ;;
    pos) input=$work/words ;;
    *) input=$work/en ;;
  esac
  "$python" "$root/examples/dask_corpus.py" "$input" "$work/out.$task" --task "$task" --workers 2 2>"$work/err.$task" || {
    echo "$task: FAILED, dask_corpus.py failed:"
    tail -20 "$work/err.$task"
    failed=1
    continue
  }
  for file in "$input"/*.txt; do
    name=$(basename "$file")
    "$tarnel" -e utf8 -t "$task" -i "$file" -o "$work/one.$task.$name" >/dev/null 2>&1
    if ! cmp -s "$work/one.$task.$name" "$work/out.$task/$name"; then
      echo "$task: FAILED, $name differs from the command line"
      failed=1
    fi
  done
  [ "$failed" -ne 0 ] || echo "$task: ok, $(tail -1 "$work/err.$task")"
done

# The faults: a GBK file beside a good one, then a missing folder.
mkdir "$work/mixed"
cp "$work/zh/partaa.txt" "$work/mixed/good.txt"
printf '\xd6\xd0\xce\xc4\n' >"$work/mixed/gbk.txt"
check_fault() {
  local name=$1 expected=$2
  shift 2
  local status=0
  "$python" "$root/examples/dask_corpus.py" "$@" --task seg --workers 2 2>"$work/err.$name" || status=$?
  if [ "$status" -ne 1 ] || ! grep -qxF -- "$expected" "$work/err.$name" || grep -q Traceback "$work/err.$name"; then
    echo "$name: FAILED, status $status, expected the line: $expected"
    cat "$work/err.$name"
    failed=1
  else
    echo "$name: ok"
  fi
}
check_fault "not UTF-8" "dask_corpus.py: $work/mixed/gbk.txt is not UTF-8 (byte 0xd6 at offset 0); left out" \
  "$work/mixed" "$work/out.mixed"
"$tarnel" -e utf8 -t seg -i "$work/mixed/good.txt" -o "$work/one.mixed" >/dev/null 2>&1
if ! cmp -s "$work/one.mixed" "$work/out.mixed/good.txt" || [ -e "$work/out.mixed/gbk.txt" ]; then
  echo "not UTF-8: FAILED, the good file was not written as the command line writes it, or the bad one was"
  failed=1
fi
check_fault "missing folder" "dask_corpus.py: no input directory $work/none" "$work/none" "$work/out.none"
exit $failed
