# shellcheck shell=bash
# Shared by the browser test and the load benchmark: tarnel-serve in the
# background on a free loopback port. Source it, then
#   serve_start BINARY WORKDIR [OPTION...]   sets serve_pid and serve_port, or fails
#   serve_stop                               ends it (safe to call twice)

serve_pid=
serve_port=

serve_start() {
    local binary=$1 work=$2
    shift 2
    "$binary" --port 0 "$@" >"$work/serve.out" 2>"$work/serve.err" &
    serve_pid=$!
    local _
    for _ in $(seq 600); do
        serve_port=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/serve.out")
        [ -n "$serve_port" ] && return 0
        kill -0 "$serve_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "tarnel-serve did not start:" >&2
    cat "$work/serve.err" >&2
    return 1
}

serve_stop() {
    if [ -n "$serve_pid" ]; then
        kill "$serve_pid" 2>/dev/null || true
        wait "$serve_pid" 2>/dev/null || true
        serve_pid=
    fi
}
