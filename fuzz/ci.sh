#!/usr/bin/env bash
# Short fuzz run for CI: builds the targets with clang and runs each for a few
# seconds, two at a time (about a minute in all). Fails on any crash.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v clang++ >/dev/null; then
  echo "fuzz/ci.sh: clang++ is missing (Debian packages clang and libclang-rt-14-dev)" >&2
  exit 1
fi
export TARNEL_FUZZ_BUILD=${TARNEL_FUZZ_BUILD:-$root/build-ci-fuzz}
export TARNEL_FUZZ_PARALLEL=${TARNEL_FUZZ_PARALLEL:-2}
exec "$root/fuzz/run.sh" "${TARNEL_FUZZ_SECONDS:-8}"
