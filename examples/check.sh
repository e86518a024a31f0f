#!/usr/bin/env bash
# Installs tarnel into a fresh prefix and checks the install as its users
# meet it: the example built with find_package(tarnel) and a program built
# with pkg-config run; then the installed tree is moved, and the moved
# tarnel, run in a directory without data/, must still find its models, as
# must a consumer built against the moved tree. Last, the packages of the
# same build: cpack -G TGZ unpacked and run, cpack -G DEB inspected, passed
# by lintian (no error, no warning but the overrides it ships) and, with
# TARNEL_CHECK_DEB_INSTALL=1 as root, installed, run and removed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
moved=$work/moved
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -le 8 ] || jobs=8

cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/build" -j "$jobs" >/dev/null
cmake --install "$work/build" >/dev/null
# Where the libraries went: Debian's multiarch directory, lib/x86_64-linux-gnu.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$work/build/CMakeCache.txt")

fail() {
    echo "$*" >&2
    exit 1
}

expected='我/r[0,3) 爱/v[3,6) 北京/ns[6,12) 天安门/ns[12,21) 。/w[21,24) 
The/DT[0,3) quick/JJ[4,9) brown/JJ[10,15) fox/NN[16,19) does/VBZ[20,24) n'"'"'t/RB[24,27) jump/VB[28,32) ./.[32,33) '
# expect_example NAME PROGRAM [MODEL_DIR]: runs it in $work, without data/.
expect_example() {
    local got
    got=$(cd "$work" && "${@:2}") || fail "$1: failed"
    [ "$got" = "$expected" ] || fail "$(printf '%s: output differs:\n%s\n--- expected:\n%s' "$1" "$got" "$expected")"
    echo "$1: ok"
}

# build_example TREE NAME: the example built with find_package and with pkg-config.
build_example() {
    cmake -S "$root/examples" -B "$work/example-$2" -DCMAKE_PREFIX_PATH="$1" >/dev/null
    cmake --build "$work/example-$2" >/dev/null
    # shellcheck disable=SC2046
    g++ -std=c++17 -o "$work/pkg-config-$2" "$root/examples/analyse.cpp" \
        $(PKG_CONFIG_PATH="$1/$libdir/pkgconfig" pkg-config --cflags --libs "tarnel >= 3")
}

# expect_segpos NAME TARNEL: the installed program in a directory without data/.
expect_segpos() {
    rm -rf "$work/empty"
    mkdir "$work/empty"
    printf '我爱北京天安门。\n' > "$work/empty/in.txt"
    (cd "$work/empty" && "$2" -e utf8 -t segpos -i in.txt -o out.txt >/dev/null 2>&1) || fail "$1: failed"
    [ "$(cat "$work/empty/out.txt")" = "我/r 爱/v 北京/ns 天安门/ns 。/w " ] || fail "$1: wrong output"
    echo "$1: ok"
}

build_example "$prefix" installed
expect_example "example (find_package)" "$work/example-installed/tarnel-example"
expect_example "example (pkg-config)" "$work/pkg-config-installed"
expect_segpos "installed tarnel without data/" "$prefix/bin/tarnel"

mv "$prefix" "$moved"
expect_segpos "moved tarnel without data/" "$moved/bin/tarnel"
build_example "$moved" moved
expect_example "example against the moved tree (find_package)" \
    "$work/example-moved/tarnel-example" "$moved/share/tarnel/data"
expect_example "example against the moved tree (pkg-config)" "$work/pkg-config-moved" "$moved/share/tarnel/data"

# The packages of the same build, unpacked or installed and run.
(cd "$work/build" && cpack -G TGZ >/dev/null 2>&1 && cpack -G DEB >/dev/null 2>&1) || fail "cpack failed"
version=$(sed -n 's/^Version: //p' "$work/build/tarnel.pc")
deb=$work/build/tarnel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack -G DEB did not give $deb"
mkdir "$work/tgz"
tar -xzf "$work/build/tarnel-$version-Linux.tar.gz" -C "$work/tgz"
tree=$work/tgz/tarnel-$version-Linux
listing=$(dpkg-deb -c "$deb")
files=(bin/tarnel bin/tarnel-train bin/tarnel-serve "$libdir/libtarnel.a" include/tarnel/tarnel.h
    "$libdir/cmake/tarnel/tarnelConfig.cmake" "$libdir/pkgconfig/tarnel.pc" share/tarnel/data/binarySegModel
    share/tarnel/models/gsdsimp/binarySegModel share/doc/tarnel/copyright share/doc/tarnel/changelog.gz
    share/man/man1/tarnel.1.gz share/man/man1/tarnel-train.1.gz share/man/man1/tarnel-serve.1.gz)
if [ -f "$work/build/sqlite/libtarnel_sqlite.so" ]; then files+=("$libdir/tarnel/libtarnel_sqlite.so"); fi
for file in "${files[@]}"; do
    [ -e "$tree/$file" ] || fail "the tarball lacks $file"
    grep -q " \./usr/$file$" <<<"$listing" || fail "the .deb lacks /usr/$file"
done
expect_segpos "tarball tarnel without data/" "$tree/bin/tarnel"
[[ "$(dpkg-deb -f "$deb" Depends)" == *libstdc++6* ]] || fail "the .deb has no Depends from shlibdeps"
command -v lintian >/dev/null || fail "lintian is missing: bash scripts/packages.sh install"
report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "$(printf 'lintian rejects %s:\n%s' "$(basename "$deb")" "$report")"
echo "lintian: $(basename "$deb") passes"
echo "packages: $(basename "$deb") and tarnel-$version-Linux.tar.gz hold the install"

if [ "${TARNEL_CHECK_DEB_INSTALL:-0}" = 1 ]; then
    apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb" >/dev/null 2>&1 || fail "apt-get install $deb failed"
    expect_segpos "installed .deb without data/" /usr/bin/tarnel
    module=/usr/$libdir/tarnel/libtarnel_sqlite
    if [ -e "$module.so" ] && command -v sqlite3 >/dev/null; then
        sqlite3 :memory: ".load $module" "select 1;" >/dev/null 2>&1 || fail "sqlite3 does not load $module"
        echo "the .deb's SQLite module loads from $module: ok"
    fi
    apt-get remove -y -o DPkg::Lock::Timeout=300 tarnel >/dev/null 2>&1 || fail "apt-get remove tarnel failed"
    if [ -e /usr/bin/tarnel ] || [ -e /usr/share/tarnel ]; then fail "apt-get remove left files of the .deb"; fi
    echo "the .deb installs, runs and is removed: ok"
fi
