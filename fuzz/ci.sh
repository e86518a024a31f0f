#!/usr/bin/env bash
# Short fuzz run for CI: builds the targets and runs each for a few seconds,
# two at a time (about a minute in all). Fails on any crash.
set -euo pipefail
TARNEL_FUZZ_PARALLEL=${TARNEL_FUZZ_PARALLEL:-2} exec "$(dirname "$0")/run.sh" "${TARNEL_FUZZ_SECONDS:-8}"
