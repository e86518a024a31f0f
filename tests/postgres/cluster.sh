# Sourced by the tests that need a throwaway PostgreSQL 15 cluster with the
# tarnel extension: `. tests/postgres/cluster.sh MODULE` runs initdb in a
# temporary directory as the postgres user, starts the server on a Unix
# socket there (no TCP), installs the extension's script with
# MODULE_PATHNAME set to MODULE and defines psql, which runs a statement
# unaligned and without headers; the cluster goes when the shell exits.
# Without the server or root the shell exits 77 (skipped).
bin=/usr/lib/postgresql/15/bin
if [ ! -x $bin/initdb ] || [ "$(id -u)" -ne 0 ] || ! id postgres >/dev/null 2>&1; then
    echo "skipped: needs postgresql-15 and root (to run the server as postgres)"; exit 77
fi
dir=$(mktemp -d /tmp/tarnel-pg-XXXXXX)
chown postgres "$dir"; chmod 755 "$dir"
as_pg() { runuser -u postgres -- "$@"; }
stop() { as_pg $bin/pg_ctl -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true; rm -rf "$dir"; }
trap stop EXIT
as_pg $bin/initdb -D "$dir/data" -E UTF8 --locale=C.UTF-8 -A trust >/dev/null
as_pg $bin/pg_ctl -D "$dir/data" -l "$dir/log" -w -o "-c listen_addresses='' -k $dir" start >/dev/null
cp "$1" "$dir/tarnel.so"; chmod 644 "$dir/tarnel.so"
sed "s|MODULE_PATHNAME|$dir/tarnel.so|; /^\\\\echo/d" "$(dirname "${BASH_SOURCE[0]}")/../../postgres/tarnel--1.0.sql" >"$dir/install.sql"
chmod 644 "$dir/install.sql"
psql() { as_pg /usr/bin/psql -h "$dir" -X -q -A -t -v ON_ERROR_STOP=1 "$@" postgres; }
psql -f "$dir/install.sql"
