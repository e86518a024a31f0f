#!/usr/bin/env bash
# Builds the Python package's wheel, installs it into a fresh virtual
# environment, imports it from an empty directory, and runs its pytest
# tests, as a newcomer would after reading the README.
#   bash scripts/test-python.sh [BUILD_DIR]
# BUILD_DIR (default build-test) holds the venv and the tarnel program that
# the tests compare against (TARNEL_BIN overrides it). Uses Debian's Python
# (/usr/bin/python3) with its pybind11, setuptools and pytest: the venv sees
# them through --system-site-packages, and nothing is downloaded.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build-test}")
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3)

if ! "$python" -c "import pybind11, pytest, setuptools, venv" 2>/dev/null; then
    echo "Python tests skipped: install python3-dev python3-venv python3-pybind11 pybind11-dev python3-pytest"
    exit 0
fi

venv=$build/python-venv
wheels=$build/python-wheel
rm -rf "$venv" "$wheels"
"$python" -m venv --system-site-packages "$venv"
echo "Building the wheel into $wheels and installing it into $venv"
"$venv/bin/python" -m pip wheel --no-build-isolation -q -w "$wheels" "$root/python"
wheel=$(echo "$wheels"/tarnel-*.whl)
"$venv/bin/python" - "$wheel" <<'CHECK'
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
for part in ("tarnel/_tarnel.", "tarnel/models/default/binarySegModel", "tarnel/models/gsdsimp/binarySegModel"):
    if not any(name.startswith(part) for name in names):
        sys.exit("the wheel lacks " + part)
CHECK
"$venv/bin/pip" install --no-index -q "$wheel"
# Anywhere, with no source tree in sight: the wheel's extension and models.
anywhere=$build/python-anywhere
rm -rf "$anywhere"
mkdir "$anywhere"
(cd "$anywhere" && "$venv/bin/python" -c "import tarnel; assert tarnel.cut('我爱北京天安门。') == ['我', '爱', '北京', '天安门', '。']") ||
    { echo "the installed wheel does not work outside the source tree" >&2; exit 1; }

export TARNEL_BIN=${TARNEL_BIN:-$build/tarnel}
# From the repository root, so that python/tarnel (without its compiled part)
# is not the package imported.
cd "$root"
"$venv/bin/python" -m pytest -p no:cacheprovider python/tests
