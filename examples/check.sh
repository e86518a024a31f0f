#!/usr/bin/env bash
# Installs tarnel into a fresh prefix, given only to `cmake --install
# --prefix` (the build is configured for the default one), and checks the
# install as its users meet it: the example built with find_package(tarnel),
# a program built with pkg-config and the README's C++ lines run on the
# models that ModelSet::DefaultDirectory() finds; the PostgreSQL component,
# installed under a DESTDIR, names the prefix's models. Then the installed
# tree is moved, and the moved tarnel, run in a directory without data/,
# must still find its models, as must a consumer built against the moved
# tree. Last, the packages of the same build: cpack -G TGZ unpacked and run,
# cpack -G DEB inspected (with the PostgreSQL extension naming /usr's
# models), passed by lintian (no error, no warning but the overrides it
# ships) and, with TARNEL_CHECK_DEB_INSTALL=1 as root, installed, run, built
# against and removed. A build configured without the tools, as
# scripts/demo.sh configures one, stops its install with the message the
# install page promises.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
moved=$work/moved
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -le 8 ] || jobs=8

cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF >/dev/null
cmake --build "$work/build" -j "$jobs" >/dev/null
cmake --install "$work/build" --prefix "$prefix" >/dev/null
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

# build_example TREE NAME: the example built with find_package and with
# pkg-config, and the README's C++ lines in a main of their own.
build_example() {
    cmake -S "$root/examples" -B "$work/example-$2" -DCMAKE_PREFIX_PATH="$1" >/dev/null
    cmake --build "$work/example-$2" >/dev/null
    local flags
    flags=$(PKG_CONFIG_PATH="$1/$libdir/pkgconfig" pkg-config --cflags --libs "tarnel >= 3")
    # shellcheck disable=SC2086
    g++ -std=c++17 -o "$work/pkg-config-$2" "$root/examples/analyse.cpp" $flags
    readme_example >"$work/readme.cpp"
    # shellcheck disable=SC2086
    g++ -std=c++17 -o "$work/readme-$2" "$work/readme.cpp" $flags
}

# The README's C++ block (the indented lines after "**C++**"): its includes,
# then its statements as the body of main.
readme_example() {
    local lines
    lines=$(sed -n '/^\*\*C++\*\*/,/^\*\*Python\*\*/p' "$root/README.md" | sed -n 's/^    //p')
    echo '#include <iostream>'
    grep '^#include' <<<"$lines"
    echo 'int main() {'
    grep -v '^#include' <<<"$lines"
    echo '}'
}

# expect_readme NAME PROGRAM: the README's lines print the words of their
# sentence with their tags and offsets, run in $work, without data/.
expect_readme() {
    local got
    got=$(cd "$work" && "$2") || fail "$1: failed"
    [ "$got" = "$readme_expected" ] || fail "$(printf '%s: output differs:\n%s\n--- expected:\n%s' "$1" "$got" "$readme_expected")"
    echo "$1: ok"
}
readme_expected='我/r 0-3
爱/v 3-6
北京/ns 6-12
天安门/ns 12-21
。/w 21-24'

# expect_models_line NAME FILE DIR: the PostgreSQL extension's default models.
expect_models_line() {
    [ -f "$2" ] || fail "$1: no $2"
    [ "$(cat "$2")" = "$3" ] || fail "$1: tarnel.models names $(cat "$2"), not $3"
    echo "$1: ok"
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
expect_readme "README's C++ lines" "$work/readme-installed"
expect_segpos "installed tarnel without data/" "$prefix/bin/tarnel"

# expect_module_models NAME MODULE DIR: the SQLite module loads, with DIR
# as the models it loads by default.
expect_module_models() {
    local got
    got=$(sqlite3 :memory: ".load $2" "SELECT tarnel_models();" 2>&1) || fail "$1: sqlite3 does not load it: $got"
    [ "$got" = "$3" ] || fail "$1: its default models are $got, not $3"
    echo "$1: loads with $3: ok"
}
if [ -f "$work/build/sqlite/libtarnel_sqlite.so" ] && command -v sqlite3 >/dev/null; then
    expect_module_models "installed SQLite module" "$prefix/$libdir/tarnel/libtarnel_sqlite" "$prefix/share/tarnel/data/"
fi

pg_share=$(pg_config --sharedir 2>/dev/null || true)
if [ -f "$work/build/postgres/pgxs/tarnel.so" ]; then
    DESTDIR=$work/pg cmake --install "$work/build" --component postgres --prefix "$prefix" >/dev/null
    expect_models_line "PostgreSQL component's default models" "$work/pg$pg_share/extension/tarnel.models" \
        "$prefix/share/tarnel/data/"
fi

# A build without the tools, as scripts/demo.sh configures it: the install
# stops with its message before anything is installed.
cmake -S "$root" -B "$work/demo" -DTARNEL_TESTS=OFF -DTARNEL_TOOLS=OFF -DTARNEL_SERVICE=OFF >/dev/null
if message=$(cmake --install "$work/demo" --prefix "$work/demo-prefix" 2>&1); then fail "a build without the tools installed"; fi
# CMake wraps the message's lines.
[[ $(tr -s '[:space:]' ' ' <<<"$message") == *"configured with -DTARNEL_TOOLS=OFF, so the tools are not built."* ]] ||
    fail "$(printf 'the install of a build without the tools says:\n%s' "$message")"
[ ! -e "$work/demo-prefix" ] || fail "the install of a build without the tools installed a part"
echo "install of a build without the tools: stops with its message"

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
if [ -f "$work/build/postgres/pgxs/tarnel.so" ]; then
    pg_lib=$(pg_config --pkglibdir)
    for file in "$pg_lib/tarnel.so" "$pg_share/extension/tarnel.control" "$pg_share/extension/tarnel.models"; do
        grep -q " \.$file$" <<<"$listing" || fail "the .deb lacks $file"
    done
    mkdir "$work/deb"
    dpkg-deb -x "$deb" "$work/deb"
    expect_models_line "the .deb's PostgreSQL default models" "$work/deb$pg_share/extension/tarnel.models" \
        /usr/share/tarnel/data/
fi
expect_segpos "tarball tarnel without data/" "$tree/bin/tarnel"
[[ "$(dpkg-deb -f "$deb" Depends)" == *libstdc++6* ]] || fail "the .deb has no Depends from shlibdeps"
command -v lintian >/dev/null || fail "lintian is missing: bash scripts/packages.sh install"
report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "$(printf 'lintian rejects %s:\n%s' "$(basename "$deb")" "$report")"
echo "lintian: $(basename "$deb") passes"
echo "packages: $(basename "$deb") and tarnel-$version-Linux.tar.gz hold the install"

if [ "${TARNEL_CHECK_DEB_INSTALL:-0}" = 1 ]; then
    apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb" >/dev/null 2>&1 || fail "apt-get install $deb failed"
    expect_segpos "installed .deb without data/" /usr/bin/tarnel
    # Consumers of /usr: no prefix to name.
    cmake -S "$root/examples" -B "$work/example-deb" >/dev/null
    cmake --build "$work/example-deb" >/dev/null
    expect_example "example against the .deb (find_package)" "$work/example-deb/tarnel-example"
    readme_example >"$work/readme.cpp"
    g++ -std=c++17 -o "$work/readme-deb" "$work/readme.cpp" -ltarnel -pthread
    expect_readme "README's C++ lines against the .deb" "$work/readme-deb"
    module=/usr/$libdir/tarnel/libtarnel_sqlite
    if [ -e "$module.so" ] && command -v sqlite3 >/dev/null; then
        expect_module_models "the .deb's SQLite module from $module" "$module" /usr/share/tarnel/data/
    fi
    # shellcheck source=tests/postgres/cluster.sh
    . "$root/tests/postgres/cluster.sh"
    if [ -n "${pg_lib:-}" ] && cluster_usable; then
        trap 'cluster_stop; rm -rf "$work"' EXIT
        cluster_start
        got=$(cluster_psql -c "CREATE EXTENSION tarnel" -c "SHOW tarnel.models" \
            -c "SELECT to_tsvector('tarnel', 'Café in Zürich')" 2>&1) || true
        cluster_stop
        [ "$got" = $'/usr/share/tarnel/data/\n\'café\':1 \'in\':2 \'zürich\':3' ] ||
            fail "$(printf 'the .deb'"'"'s PostgreSQL extension in a server gives:\n%s' "$got")"
        echo "the .deb's PostgreSQL extension loads with /usr's models: ok"
    fi
    apt-get remove -y -o DPkg::Lock::Timeout=300 tarnel >/dev/null 2>&1 || fail "apt-get remove tarnel failed"
    if [ -e /usr/bin/tarnel ] || [ -e /usr/share/tarnel ]; then fail "apt-get remove left files of the .deb"; fi
    echo "the .deb installs, runs and is removed: ok"
fi
