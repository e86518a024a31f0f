#!/usr/bin/env bash
# Configures, builds and runs every test of tarnel.
#   bash scripts/test.sh                      Debug build in build-test/
#   BUILD_DIR=dir CMAKE_ARGS="-DTARNEL_SANITIZE=ON" TEST_JOBS=4 bash scripts/test.sh
# Tests run one at a time unless TEST_JOBS says otherwise. The Python
# package's tests (scripts/test-python.sh) follow unless TARNEL_PYTHON_TESTS=0.
# First it checks for the Debian packages of what it builds and runs
# (scripts/packages.sh).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-test}
jobs=$(nproc 2>/dev/null || echo 2)

# The search extensions' tests need SQLite and a PostgreSQL server to start,
# the Lucene tokenizer's and the OpenSearch plugin's a JDK and Maven.
groups=(program tests search java)
[[ " ${CMAKE_ARGS:-} " == *" -DTARNEL_SERVICE=OFF "* ]] || groups+=(service)
[ "${TARNEL_PYTHON_TESTS:-1}" = 0 ] || groups+=(python)
bash "$root/scripts/packages.sh" "${groups[@]}"

# CMAKE_ARGS is split on blanks on purpose: it holds several -D options.
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug ${CMAKE_ARGS:-}
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "${TEST_JOBS:-1}"
if [ "${TARNEL_PYTHON_TESTS:-1}" != 0 ]; then
    bash "$root/scripts/test-python.sh" "$build"
fi
