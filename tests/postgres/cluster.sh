# Sourced by the scripts that need a PostgreSQL server: a throwaway
# PostgreSQL 15 cluster run as the postgres user (initdb in a temporary
# directory, a Unix socket there and no TCP).
#   cluster_usable            true with the server installed, as root
#   cluster_start             starts it; its directory is $cluster
#   cluster_psql ARGS...      psql on its database postgres, unaligned, no headers
#   cluster_install MODULE    the extension's script over a copy of MODULE
#   cluster_stop              stops it and removes its directory
pg_bin=/usr/lib/postgresql/15/bin

cluster_as_pg() { runuser -u postgres -- "$@"; }

cluster_usable() {
    [ -x $pg_bin/initdb ] && [ "$(id -u)" -eq 0 ] && id postgres >/dev/null 2>&1
}

cluster_start() {
    cluster=$(mktemp -d /tmp/tarnel-pg-XXXXXX)
    chown postgres "$cluster"
    chmod 755 "$cluster"
    cluster_as_pg $pg_bin/initdb -D "$cluster/data" -E UTF8 --locale=C.UTF-8 -A trust >/dev/null
    cluster_as_pg $pg_bin/pg_ctl -D "$cluster/data" -l "$cluster/log" -w \
        -o "-c listen_addresses='' -k $cluster" start >/dev/null
}

cluster_psql() { cluster_as_pg /usr/bin/psql -h "$cluster" -X -q -A -t -v ON_ERROR_STOP=1 "$@" postgres; }

cluster_stop() {
    [ -n "${cluster:-}" ] || return 0
    cluster_as_pg $pg_bin/pg_ctl -D "$cluster/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$cluster"
    cluster=""
}

# cluster_install MODULE: the extension's script, run with MODULE_PATHNAME
# set to a copy of MODULE in the cluster's directory, so nothing is installed.
cluster_install() {
    cp "$1" "$cluster/tarnel.so"
    chmod 644 "$cluster/tarnel.so"
    sed "s|MODULE_PATHNAME|$cluster/tarnel.so|; /^\\\\echo/d" \
        "$(dirname "${BASH_SOURCE[0]}")/../../postgres/tarnel--1.0.sql" >"$cluster/install.sql"
    chmod 644 "$cluster/install.sql"
    cluster_psql -f "$cluster/install.sql"
}
