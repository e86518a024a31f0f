# shellcheck shell=bash disable=SC2034,SC2154
# Shared by the demo and the benchmark: the model files of each side and a
# Release build of the tarnel program. Source it after setting root; it sets
# chinese_models, english_models, jobs and (build_release) tarnel for the caller.

chinese_models=(binarySource binarySegLM binarySegModel binaryPosModel Dict)
english_models=(abbtitle binaryEngPosModel EngDict)
jobs=$(nproc 2>/dev/null || echo 2)

# have_models NAME...: true when every named file is in data/.
have_models() {
    local name
    for name in "$@"; do
        [ -f "$root/data/$name" ] || return 1
    done
}

# build_release: builds only the tarnel program (Release) and sets tarnel to
# its path. Configured without the service, so that it needs only the
# packages of the group "program".
build_release() {
    local build=${BUILD_DIR:-$root/build-release}
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF -DTARNEL_TOOLS=OFF \
        -DTARNEL_SERVICE=OFF >/dev/null
    cmake --build "$build" -j "$jobs" --target tarnel >/dev/null
    tarnel=$build/tarnel
}

# make_work_dir: a temporary folder, removed on exit, with data/ linked into
# it so that tarnel can run there; sets work.
make_work_dir() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    ln -s "$root/data" "$work/data"
}
