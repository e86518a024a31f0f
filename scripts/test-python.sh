#!/usr/bin/env bash
# Builds the Python package's wheel, installs it into a fresh virtual
# environment, imports it from an empty directory, and runs its pytest
# tests, as a newcomer would after reading the README.
#   bash scripts/test-python.sh [BUILD_DIR]
# BUILD_DIR (default build-test) holds the venvs and the tarnel program that
# the tests compare against (TARNEL_BIN overrides it). Uses Debian's Python
# (/usr/bin/python3) with its pybind11, setuptools and pytest: the venv sees
# them through --system-site-packages, and nothing is downloaded. Then it
# installs the package the README's first way too: pip install ./python in
# a fresh venv of the python3 on PATH (TARNEL_ISOLATED_PYTHON names another;
# "none" leaves this out), with build isolation, setuptools and pybind11
# coming from the package index at the versions python/pyproject.toml pins,
# and runs the jieba-shaped module there from an empty directory.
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

isolated_python=${TARNEL_ISOLATED_PYTHON:-$(command -v python3 || echo none)}
[ "$isolated_python" = none ] && exit 0
isolated=$build/python-isolated
rm -rf "$isolated"
"$isolated_python" -m venv "$isolated"
echo "Installing ./python with build isolation into $isolated ($("$isolated/bin/python" --version))"
TARNEL_BUILD_JOBS=${TARNEL_BUILD_JOBS:-3} "$isolated/bin/python" -m pip install -q "$root/python"
(cd "$anywhere" && "$isolated/bin/python" - <<'CHECK') ||
import tarnel, tarnel.jieba as jieba
assert tarnel.cut("我爱北京天安门。") == ["我", "爱", "北京", "天安门", "。"]
assert jieba.lcut("我来到北京清华大学", cut_all=True)[:4] == ["我", "来到", "北京", "清华"]
assert [tuple(pair) for pair in jieba.posseg.cut("我爱北京")] == [("我", "r"), ("爱", "v"), ("北京", "ns")]
CHECK
    { echo "the package installed with build isolation does not work outside the source tree" >&2; exit 1; }
