#!/usr/bin/env bash
# Installs tarnel into a fresh prefix, builds the example against it with
# find_package(tarnel), runs it, and runs the installed tarnel in a
# directory without data/ (it must use the installed models).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/build" -j "$jobs" >/dev/null
cmake --install "$work/build" >/dev/null

cmake -S "$root/examples" -B "$work/example" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/example" >/dev/null
got=$(cd "$work" && "$work/example/tarnel-example")
expected='我/r[0,3) 爱/v[3,6) 北京/ns[6,12) 天安门/ns[12,21) 。/w[21,24) 
The/DT[0,3) quick/JJ[4,9) brown/JJ[10,15) fox/NN[16,19) does/VBZ[20,24) n'"'"'t/RB[24,27) jump/VB[28,32) ./.[32,33) '
if [ "$got" != "$expected" ]; then
    printf 'example output differs:\n%s\n--- expected:\n%s\n' "$got" "$expected" >&2
    exit 1
fi
echo "example: ok"

pkg=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs tarnel 2>/dev/null || true)
[ -z "$pkg" ] || echo "pkg-config: $pkg"

mkdir "$work/empty"
printf '我爱北京天安门。\n' > "$work/empty/in.txt"
(cd "$work/empty" && "$prefix/bin/tarnel" -e utf8 -t segpos -i in.txt -o out.txt >/dev/null 2>&1)
if [ "$(cat "$work/empty/out.txt")" != "我/r 爱/v 北京/ns 天安门/ns 。/w " ]; then
    echo "installed tarnel without data/: wrong output" >&2
    exit 1
fi
echo "installed models: ok"
