#!/usr/bin/env bash
# Installs the peer tools and helpers that bench/compare/run.sh measures
# tarnel against. Run as root (or through sudo) once per machine.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

apt-get update
apt-get install -y python3-jieba python3-nltk liblingua-en-tagger-perl python3-matplotlib time \
    python3-dev python3-venv python3-setuptools python3-wheel python3-pybind11 pybind11-dev
# Some images ship Node.js with its own npm; Debian's npm package would clash with it.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    apt-get install -y nodejs npm
fi
(cd "$HERE/node" && npm ci --no-audit --no-fund)
