#!/usr/bin/env bash
# tests/postgres/run.sh MODULE MODELS: the tarnel parser and configuration
# in a throwaway PostgreSQL 15 cluster run as the postgres user (initdb in a
# temporary directory, a Unix socket there and no TCP), through psql. The
# extension's script is run with MODULE_PATHNAME set to the built module,
# so nothing is installed; the README's marked sql block runs last.
# Skipped (exit 77) without the server or root.
set -euo pipefail
module=$1; models=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=tests/postgres/cluster.sh
. "$root/tests/postgres/cluster.sh"
if ! cluster_usable; then
    echo "skipped: needs postgresql-15 and root (to run the server as postgres)"; exit 77
fi
trap cluster_stop EXIT
cluster_start
dir=$cluster
cluster_install "$module"
psql() { cluster_psql "$@"; }
fail=0
check() { # name expected sql
    local got
    got=$(psql -c "SET tarnel.models = '$models'" -c "$3" 2>&1) || true
    if [ "$got" != "$2" ]; then echo "FAIL $1: expected [$2], got [$got]"; fail=1; else echo "ok $1"; fi
}
check tsvector "'上海':4 '上海市':5 '北京':1 '在':3 '市长':2" \
    "SELECT to_tsvector('tarnel', '北京市长在上海市。')"
check tsquery "'北京'" "SELECT plainto_tsquery('tarnel', '北京')"
check match_subword "t" "SELECT to_tsvector('tarnel', '他住在北京市。') @@ plainto_tsquery('tarnel', '北京')"
check no_match "f" "SELECT to_tsvector('tarnel', '他住在上海市。') @@ plainto_tsquery('tarnel', '北京')"
check english "'costs':2 'iphone':1" "SELECT to_tsvector('tarnel', 'iPhone costs')" 
# Sub-words come only from words; traditional text has those of its simplified form.
check number_piece "f" "SELECT to_tsvector('tarnel', '价格3.14元') @@ plainto_tsquery('tarnel', '14')"
check number_whole "t" "SELECT to_tsvector('tarnel', '价格3.14元') @@ plainto_tsquery('tarnel', '3.14')"
check traditional "t" "SELECT to_tsvector('tarnel', '他住在臺北市。') @@ plainto_tsquery('tarnel', '臺北')"
# A Latin word with diacritics is one term, case-folded by tarnel_fold as
# the FTS5 tokenizer folds it; remove_diacritics = true drops the marks.
check latin_words "'café':1,2 'in':3 'straße':5 'zürich':4" "SELECT to_tsvector('tarnel', 'Café CAFÉ in Zürich Straße')"
check latin_parse "1 Zürich" "SELECT string_agg(tokid || ' ' || token, '|') FROM ts_parse('tarnel', 'Zürich')"
check latin_match "'café' & 'zürich'|true" "SELECT plainto_tsquery('tarnel', 'CAFÉ Zürich')::text || '|' || (to_tsvector('tarnel', 'Ein Café in Zürich') @@ plainto_tsquery('tarnel', 'CAFÉ Zürich'))"
check fold_lexize "{café}|{}|{İstanbul}" \
    "SELECT ts_lexize('tarnel_fold', 'CAFÉ.')::text || '|' || ts_lexize('tarnel_fold', '。')::text || '|' || ts_lexize('tarnel_fold', 'İSTANBUL')::text"
check remove_diacritics "{cafe}|{istanbul}" \
    "CREATE TEXT SEARCH DICTIONARY pg_temp.bare (TEMPLATE = tarnel_fold, remove_diacritics = true);
     SELECT ts_lexize('pg_temp.bare', 'CAFÉ')::text || '|' || ts_lexize('pg_temp.bare', 'İstanbul')::text"
check bare_configuration "'cafe':1 'in':2 'zurich':3" \
    "CREATE TEXT SEARCH DICTIONARY tarnel_bare (TEMPLATE = tarnel_fold, remove_diacritics = true);
     CREATE TEXT SEARCH CONFIGURATION tarnel_bare (COPY = tarnel);
     ALTER TEXT SEARCH CONFIGURATION tarnel_bare ALTER MAPPING REPLACE tarnel_fold WITH tarnel_bare;
     SELECT to_tsvector('tarnel_bare', 'Café in Zürich')"
check fold_option "ERROR:  unrecognized tarnel_fold parameter: \"colour\"" \
    "CREATE TEXT SEARCH DICTIONARY pg_temp.odd (TEMPLATE = tarnel_fold, colour = red)"
check headline "他住在<b>北京市</b>。" "SELECT ts_headline('tarnel', '他住在北京市。', plainto_tsquery('tarnel', '北京'))"
check token_types "noun verb punct subword" \
    "SELECT string_agg(alias, ' ') FROM ts_token_type('tarnel') WHERE alias IN ('noun', 'verb', 'punct', 'subword')"
check parse "23 北京|1 北京市|12  |1 x" "SELECT string_agg(tokid || ' ' || token, '|') FROM ts_parse('tarnel', '北京市 x')"
check missing_models "ERROR:  tarnel: Can not open the Model File: /nonexistent/binarySource" \
    "SET tarnel.models = '/nonexistent'; SELECT to_tsvector('tarnel', '北京')"
# A GIN index, filled by several backends at once.
psql -c "CREATE TABLE docs (id serial, body text); CREATE INDEX docs_gin ON docs USING gin (to_tsvector('tarnel', body))"
for b in 1 2 3 4; do
    psql -c "SET tarnel.models = '$models'" \
        -c "INSERT INTO docs (body) SELECT '第' || g || '条：北京市人民政府发布通知。' FROM generate_series(1, 50) g" &
done
wait
check gin_count "200" "SET enable_seqscan = off; SELECT count(*) FROM docs WHERE to_tsvector('tarnel', body) @@ plainto_tsquery('tarnel', '政府')"
check server_alive "1" "SELECT 1"
# The README's example as written: each statement prints the "-- " lines
# after it, or nothing. CREATE EXTENSION is what install.sql did above.
statement=""; expected=""; step=0
readme_step() {
    [ -z "$statement" ] || [[ $statement == "CREATE EXTENSION"* ]] || check "readme_$step" "$expected" "$statement"
    step=$((step + 1))
}
while IFS= read -r line; do
    if [[ $line == "-- "* ]]; then
        expected+=${expected:+$'\n'}${line#-- }
    else
        readme_step; statement=$line; expected=""
    fi
done < <(awk '/^<!-- example -->$/ { marked = 1; next } marked && /^```sql$/ { sql = 1 } /^```$/ { sql = 0 } sql && !/^```/; { marked = 0 }' "$root/README.md")
readme_step
[ "$step" -gt 1 ] || { echo "FAIL readme: no marked sql block in README.md"; fail=1; }
exit $fail
