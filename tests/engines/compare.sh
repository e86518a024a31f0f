#!/usr/bin/env bash
# tests/engines/compare.sh BUILD MODELS OPENSEARCH_HITS: the documents of
# documents.txt (their ids are their line numbers) and the queries of
# queries.txt find the same documents through the SQLite tokenizer, the
# PostgreSQL parser and the OpenSearch plugin. OPENSEARCH_HITS is what the
# plugin's test wrote for them (KIND, QUERY and ids, tab-separated); SQLite
# runs in the sqlite3 shell, PostgreSQL in a throwaway cluster. Match is
# every word of the query: in SQLite the words, from `tarnel -t seg`,
# joined by AND; plainto_tsquery in PostgreSQL. Phrase is a quoted FTS5
# string and phraseto_tsquery. Skipped (77) without sqlite3, the server or root.
set -euo pipefail
build=$1; models=$(realpath "$2"); opensearch=$3
here=$(cd "$(dirname "$0")" && pwd)
command -v sqlite3 >/dev/null || { echo "skipped: needs sqlite3"; exit 77; }
# shellcheck source=tests/postgres/cluster.sh
. "$here/../postgres/cluster.sh"
cluster_usable || { echo "skipped: needs postgresql-15 and root (to run the server as postgres)"; exit 77; }
trap cluster_stop EXIT
cluster_start
cluster_install "$build/postgres/pgxs/tarnel.so"
dir=$cluster
psql() { cluster_psql "$@"; }

documents=()
while IFS= read -r line; do documents+=("$line"); done <"$here/documents.txt"
sqlite_db=$dir/docs.db
{
    echo "CREATE VIRTUAL TABLE docs USING fts5(body, tokenize=\"tarnel models '$models'\");"
    for i in "${!documents[@]}"; do echo "INSERT INTO docs (rowid, body) VALUES ($((i + 1)), '${documents[$i]}');"; done
} | sqlite3 -cmd ".load $build/sqlite/libtarnel_sqlite" "$sqlite_db"
psql -c "CREATE TABLE docs (id int, body text)"
for i in "${!documents[@]}"; do
    psql -c "INSERT INTO docs VALUES ($((i + 1)), '${documents[$i]}')"
done

sqlite_hits() { # KIND QUERY
    local match
    if [ "$1" = phrase ]; then
        match="\"$2\""
    else
        match=$(echo "$2" | "$build/tarnel" -e utf8 -t seg -d "$models" -i - -o - 2>/dev/null |
            awk '{ for (i = 1; i <= NF; i++) printf "%s\"%s\"", (i > 1 ? " AND " : ""), $i }')
    fi
    sqlite3 -cmd ".load $build/sqlite/libtarnel_sqlite" "$sqlite_db" \
        "SELECT ifnull(group_concat(rowid, ','), '') FROM (SELECT rowid FROM docs WHERE docs MATCH '$match' ORDER BY rowid)"
}
postgres_hits() { # KIND QUERY
    local query=plainto_tsquery
    [ "$1" = phrase ] && query=phraseto_tsquery
    psql -c "SET tarnel.models = '$models'" -c "SELECT coalesce(string_agg(id::text, ',' ORDER BY id), '') FROM docs
        WHERE to_tsvector('tarnel', body) @@ $query('tarnel', '$2')"
}
opensearch_hits() { # KIND QUERY
    awk -F '\t' -v kind="$1" -v query="$2" '$1 == kind && $2 == query { print $3; found = 1 } END { exit !found }' \
        "$opensearch" || echo "(not in $opensearch)"
}
# Whether the SQLite tokenizer folds the case of letters beyond ASCII.
folds=$(sqlite3 -cmd ".load $build/sqlite/libtarnel_sqlite" :memory: \
    "CREATE VIRTUAL TABLE t USING fts5(body, tokenize=\"tarnel models '$models'\")" \
    "INSERT INTO t VALUES ('Ärzte')" "SELECT count(*) FROM t WHERE t MATCH 'ärzte'")

passed=0; failed=0; skipped=0
while read -r first kind query; do
    case $first in ''|'#'*) continue ;; esac
    if [ "$first" = fold ]; then
        if [ "$folds" != 1 ]; then
            echo "skip $kind $query: the SQLite tokenizer does not fold case beyond ASCII"
            skipped=$((skipped + 1)); continue
        fi
    else
        query=$kind; kind=$first
    fi
    lite=$(sqlite_hits "$kind" "$query"); pg=$(postgres_hits "$kind" "$query"); os=$(opensearch_hits "$kind" "$query")
    if [ "$lite" = "$pg" ] && [ "$pg" = "$os" ]; then
        echo "ok $kind $query: [$lite]"; passed=$((passed + 1))
    else
        echo "FAIL $kind $query: sqlite [$lite] postgres [$pg] opensearch [$os]"; failed=$((failed + 1))
    fi
done <"$here/queries.txt"
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
