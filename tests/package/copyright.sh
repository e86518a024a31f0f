#!/usr/bin/env bash
# The package's copyright file (data/copyright) and the table of files in
# data/README.md state the same licences: every model file of data/ and
# models/ (links aside) is in exactly one stanza, every file a stanza names is
# there, and each row of the table has its licence, word for word, among
# the "data/README.md:" lines of the stanza that holds its files.
#   bash tests/package/copyright.sh SOURCE_DIR
set -euo pipefail

root=${1:?usage: copyright.sh SOURCE_DIR}
copyright=$root/data/copyright
readme=$root/data/README.md
failed=0
fail() {
    echo "copyright.sh: $*" >&2
    failed=1
}

# stanzas: "file PATH INDEX" for each file of a Files stanza but *, and
# "text INDEX TEXT" for each of its "data/README.md:" comment lines.
stanzas=$(awk '
    /^$/ { index_++; field = ""; next }
    /^[A-Za-z-]+:/ { field = $1 }
    field == "Files:" {
        for (i = (/^Files:/ ? 2 : 1); i <= NF; i++) if ($i != "*") print "file", $i, index_
    }
    field == "Comment:" && /^ data\/README\.md: / { sub(/^ data\/README\.md: /, ""); print "text", index_, $0 }
' "$copyright")

# The files of the stanzas, each once, and the model files, each listed.
listed=$(awk '$1 == "file" { print $2 }' <<<"$stanzas" | sort)
while read -r path; do fail "$path is in more than one stanza of data/copyright"; done < <(uniq -d <<<"$listed")
shipped=$(cd "$root" && find data models -type f ! -name README.md ! -name copyright | sort)
while read -r path; do fail "$path is shipped but data/copyright does not name it"; done < <(comm -23 <(echo "$shipped") <(uniq <<<"$listed"))
while read -r path; do fail "data/copyright names $path, which is not there"; done < <(comm -13 <(echo "$shipped") <(uniq <<<"$listed"))

# Each stanza's README text is in data/README.md (its lines joined).
joined=$(tr '\n' ' ' <"$readme" | tr -s ' ')
while read -r text; do
    [[ "$joined" == *"$text"* ]] || fail "data/README.md does not say: $text"
done < <(awk '$1 == "text" { $1 = ""; $2 = ""; sub(/^  /, ""); print }' <<<"$stanzas")

# rows: "NAME<TAB>LICENCE" for each file of the table of files and licences.
rows=$(awk -F' *\\| *' '
    /^## / { in_table = ($0 == "## Files, sources and licences") }
    in_table && /^\| `/ {
        n = split($2, names, /[`, ]+/)
        for (i = 1; i <= n; i++) if (names[i] != "") print names[i] "\t" $(NF - 1)
    }
' "$readme")
[ -n "$rows" ] || fail "data/README.md has no table of files and licences"
while IFS=$'\t' read -r name licence; do
    stanza=$(awk -v path="data/$name" '$1 == "file" && $2 == path { print $3 }' <<<"$stanzas")
    if [ -z "$stanza" ]; then
        fail "data/README.md lists $name, which data/copyright does not name"
    elif ! awk -v stanza="$stanza" -v licence="$licence" '
            $1 == "text" && $2 == stanza { $1 = ""; $2 = ""; sub(/^  /, ""); if ($0 == licence) found = 1 }
            END { exit !found }' <<<"$stanzas"; then
        fail "data/copyright does not give data/$name the licence of data/README.md: $licence"
    fi
done <<<"$rows"
exit "$failed"
