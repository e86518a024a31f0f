#!/usr/bin/env bash
# Installs the Python package into a fresh virtual environment and runs its
# pytest tests, as a newcomer would after reading the README.
#   bash scripts/test-python.sh [BUILD_DIR]
# BUILD_DIR (default build-test) holds the venv and the tarnel program that
# the tests compare against (TARNEL_BIN overrides it). Uses Debian's Python
# (/usr/bin/python3) with its pybind11, setuptools and pytest: the venv sees
# them through --system-site-packages, and nothing is downloaded.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-test}
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3)

if ! "$python" -c "import pybind11, pytest, setuptools, venv" 2>/dev/null; then
    echo "Python tests skipped: install python3-dev python3-venv python3-pybind11 pybind11-dev python3-pytest"
    exit 0
fi

venv=$build/python-venv
rm -rf "$venv"
"$python" -m venv --system-site-packages "$venv"
echo "Installing the Python package into $venv"
"$venv/bin/pip" install --no-build-isolation -q "$root/python"

export TARNEL_BIN=${TARNEL_BIN:-$build/tarnel}
# From the repository root, so that python/tarnel (without its compiled part)
# is not the package imported.
cd "$root"
"$venv/bin/python" -m pytest -p no:cacheprovider python/tests
