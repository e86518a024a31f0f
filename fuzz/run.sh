#!/usr/bin/env bash
# Builds the libFuzzer targets and runs every one of them for SECONDS_PER_TARGET
# seconds (default 60), several at a time, then prints the executions per target.
# Environment: TARNEL_FUZZ_BUILD (build dir, default build-fuzz at the repo root),
# TARNEL_FUZZ_PARALLEL (targets run at once, default: the number of cores),
# TARNEL_FUZZ_TARGETS (space-separated subset of the target names),
# TARNEL_FUZZ_FORK (fuzzing processes per target, default 1),
# TARNEL_FUZZ_RUNS (stop a target after this many executions; the seconds stay a cap),
# TARNEL_FUZZ_SKIP_BUILD=1 (run the targets already built),
# TARNEL_FUZZ_DATA (a data directory of real models, relative or absolute, meant
# for the sentence targets seg segpos pos tok tokpos tok_ud entities: the
# loader targets reload models per input).
# Exits 1 when any target found a crash; its input lands in <build>/fuzz-artifacts/<target>/.
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNEL_FUZZ_BUILD:-$root/build-fuzz}
parallel=${TARNEL_FUZZ_PARALLEL:-$(nproc)}
fork=${TARNEL_FUZZ_FORK:-1}

# Loaders get whole small files; the tagging searches cost the most per byte,
# so their inputs stay short (long lines are the end-to-end tests' job).
declare -A max_len=(
  [me_text]=4096 [me_binary]=4096 [fast_seg_model]=4096 [arpa]=4096 [lm_binary]=4096 [binary_source]=4096
  [char_list]=2048 [dict]=1024 [engdict]=1024 [abbtitle]=2048 [lexicon]=4096 [user_lexicon]=1024
  [seg]=2048 [segpos]=256 [deleted]=512 [pos]=1024 [tok]=4096 [tok_ud]=512 [tokpos]=256 [entities]=256 [rules]=2048 [service]=1024 [fts5]=2048 [pg_analysis]=2048)
targets=${TARNEL_FUZZ_TARGETS:-"me_text me_binary fast_seg_model arpa lm_binary binary_source char_list dict engdict abbtitle lexicon user_lexicon seg segpos deleted pos tok tokpos tok_ud entities rules service fts5 pg_analysis"}

if [ -z "${TARNEL_FUZZ_SKIP_BUILD:-}" ]; then
  cmake -S "$root" -B "$build" -DTARNEL_FUZZ=ON -DTARNEL_TESTS=OFF -DTARNEL_TOOLS=OFF \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target fuzz_all -j"$(nproc)" >/dev/null
fi

logs=$build/fuzz-logs
mkdir -p "$logs"

# The seeds of a target: fuzz/corpus/<target>/, which the robust tests
# replay through their entries; for the entries those do not cover, the
# service's handler and the search extensions', tests/service/inputs/ and
# fuzz/extension-corpus/<target>/.
seeds() {
  case $1 in
    service) echo "$root/tests/service/inputs" ;;
    fts5 | pg_analysis) echo "$root/fuzz/extension-corpus/$1" ;;
    *) echo "$root/fuzz/corpus/$1" ;;
  esac
}

run_target() {
  local target=$1
  local corpus=$build/fuzz-corpus/$target
  local artifacts=$build/fuzz-artifacts/$target/
  mkdir -p "$corpus" "$artifacts"
  # Paths are absolute: the targets change into their own scratch directory.
  # The analysers keep scratch buffers that grow, which would trigger a leak
  # scan after most inputs; leaks are still reported when the process exits.
  local mode=()
  if [ "$fork" -gt 1 ]; then mode=(-fork="$fork"); fi
  if [ -n "${TARNEL_FUZZ_RUNS:-}" ]; then mode+=(-runs="$TARNEL_FUZZ_RUNS"); fi
  "$build/fuzz/fuzz_$target" "${mode[@]}" -max_total_time="$seconds" -max_len="${max_len[$target]}" \
    -timeout=10 -rss_limit_mb=2048 -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$artifacts" \
    "$corpus" "$(seeds "$target")" >"$logs/$target.log" 2>&1
}

# A single process reports its final count; fork mode reports running totals as "#N:".
executions() {
  local log=$1
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ -z "$runs" ]; then runs=$(sed -n 's/^#\([0-9]*\): .*/\1/p' "$log" | tail -1); fi
  echo "${runs:-?}"
}

pids=()
names=()
for target in $targets; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 0.5; done
  run_target "$target" &
  pids+=($!)
  names+=("$target")
done

failed=0
for i in "${!pids[@]}"; do
  target=${names[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=CRASH; failed=1; fi
  printf '%-14s %12s executions  %s\n' "$target" "$(executions "$logs/$target.log")" "$status"
  if [ "$status" = CRASH ]; then
    grep -E 'ERROR|check failed|SUMMARY|Test unit written' "$logs/$target.log" | head -5 | sed 's/^/    /'
  fi
done
exit $failed
