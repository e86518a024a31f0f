#!/usr/bin/env bash
# Short fuzz run for CI: builds the targets with clang and runs each for a few
# seconds, two at a time, on the tiny models, then the sentence targets on the
# shipped models of data/ (about a minute and a half in all). Fails on any crash.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v clang++ >/dev/null; then
  echo "fuzz/ci.sh: clang++ is missing (Debian packages clang and libclang-rt-14-dev)" >&2
  exit 1
fi
export TARNEL_FUZZ_BUILD=${TARNEL_FUZZ_BUILD:-$root/build-ci-fuzz}
export TARNEL_FUZZ_PARALLEL=${TARNEL_FUZZ_PARALLEL:-2}
seconds=${TARNEL_FUZZ_SECONDS:-8}
"$root/fuzz/run.sh" "$seconds"
TARNEL_FUZZ_SKIP_BUILD=1 TARNEL_FUZZ_DATA=$root/data TARNEL_FUZZ_TARGETS="seg segpos pos tok tokpos" \
  "$root/fuzz/run.sh" "$seconds"
