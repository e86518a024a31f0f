#!/usr/bin/env bash
# Runs two tarnel programs over the same cases and reports every case whose
# standard output, standard error (times masked), output file or exit status
# differ: the check that a change keeps the output bytes.
#   bash bench/same-bytes.sh OLD_TARNEL NEW_TARNEL [CORPORA_DIR]
# CORPORA_DIR defaults to ../shared/corpora beside the repository. Cases run
# in parallel; set SAME_BYTES_JOBS to change how many.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
corpora=$(realpath "${3:-$root/../shared/corpora}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Inputs: raw and segmented People's Daily dev in both encodings, Weibo dev,
# the sentences of EWT dev, and a few odd lines.
sed 's/ //g' "$corpora/zh/pd1998/dev.seg.utf8" > pd.raw.utf8
cp "$corpora/zh/pd1998/dev.seg.utf8" pd.seg.utf8
iconv -c -f utf8 -t gbk pd.raw.utf8 > pd.raw.gbk
iconv -c -f utf8 -t gbk pd.seg.utf8 > pd.seg.gbk
sed 's/ //g' "$corpora/zh/nlpcc2016-weibo/dev.seg.utf8" > wb.raw.utf8
sed -n 's/^# text = //p' "$corpora/en/ewt/dev.conllu" > ewt.raw
printf '我爱\0北京天安门\nI\0am here\n\n   \n\xff\xfe bad bytes 中文\nhttp://example.com/a?b=1 访问 user@mail.cn。\n😀😀 emoji 北京\n' > odd.utf8
printf '北京天安门 ns\n中国人民 nt\n# comment\n中国 n\n' > user.utf8
printf '天安门广场 ns\n人民日报\n' > lex.utf8
printf 'a b c d\n' > baduser.utf8
printf 'word zz-unknown-tag\n' > badtag.utf8
iconv -f utf8 -t gbk user.utf8 > user.gbk
iconv -f utf8 -t gbk lex.utf8 > lex.gbk
mkdir truncated && cp -r "$root/data/." truncated/ && head -c 1000 "$root/data/binarySegModel" > truncated/binarySegModel
mkdir nodict && cp -r "$root/data/." nodict/ && rm nodict/Dict

data=$root/data
gsd=$root/models/gsdsimp
early=$root/tests/regression/early-models
cat > cases <<EOF
seg-utf8|-d $data -e utf8 -t seg -i pd.raw.utf8
segpos-utf8|-d $data -e utf8 -t segpos -i pd.raw.utf8
seg-gbk|-d $data -t seg -i pd.raw.gbk
segpos-gbk|-d $data -t segpos -i pd.raw.gbk
pos-gbk|-d $data -t pos -i pd.seg.gbk
pos-utf8|-d $data -e utf8 -t pos -i pd.seg.utf8
weibo-segpos|-d $data -e utf8 -t segpos -i wb.raw.utf8
weibo-seg-plain|-d $data -e utf8 -r none -s hans -t seg -i wb.raw.utf8
weibo-seg-hant|-d $data -e utf8 -s hant -t seg -i wb.raw.utf8
search-seg|-d $data -e utf8 -g search -t seg -i pd.raw.utf8
search-segpos-gbk|-d $data -g search -t segpos -i pd.raw.gbk
user-segpos|-d $data -e utf8 -u user.utf8 -t segpos -i pd.raw.utf8
user-pos-gbk|-d $data -u user.gbk -t pos -i pd.seg.gbk
lexicon-seg|-d $data -e utf8 -l lex.utf8 -t seg -i pd.raw.utf8
lexicon-segpos-gbk|-d $data -l lex.gbk -u user.gbk -t segpos -i pd.raw.gbk
threads-segpos|-d $data -e utf8 -j 4 -t segpos -i pd.raw.utf8
threads-tokpos|-d $data -e utf8 -j 4 -t tokpos -i ewt.raw
tok|-d $data -e utf8 -t tok -i ewt.raw
tokpos|-d $data -e utf8 -t tokpos -i ewt.raw
tok-web|-d $data -e utf8 -r web -t tok -i ewt.raw
tokpos-none|-d $data -e utf8 -r none -t tokpos -i ewt.raw
odd-seg|-d $data -e utf8 -t seg -i odd.utf8
odd-segpos|-d $data -e utf8 -t segpos -i odd.utf8
odd-pos|-d $data -e utf8 -t pos -i odd.utf8
odd-tok|-d $data -e utf8 -t tok -i odd.utf8
odd-tokpos|-d $data -e utf8 -t tokpos -i odd.utf8
gsd-seg|-d $gsd -e utf8 -t seg -i pd.raw.utf8
gsd-segpos|-d $gsd -e utf8 -t segpos -i wb.raw.utf8
gsd-pos|-d $gsd -e utf8 -t pos -i pd.seg.utf8
early-seg|-d $early -t seg -i pd.raw.gbk
early-segpos|-d $early -e utf8 -t segpos -i pd.raw.utf8
early-pos|-d $early -t pos -i pd.seg.gbk
early-tokpos|-d $early -e utf8 -t tokpos -i ewt.raw
err-nodir|-d /nonexistent -t seg -i pd.raw.gbk
err-truncated|-d truncated -t segpos -i pd.raw.gbk
err-nodict-search|-d nodict -e utf8 -g search -t seg -i pd.raw.utf8
err-nodict-segpos|-d nodict -e utf8 -t segpos -i pd.raw.utf8
err-baduser|-d $data -e utf8 -u baduser.utf8 -t seg -i pd.raw.utf8
err-badtag|-d $data -e utf8 -u badtag.utf8 -t segpos -i pd.raw.utf8
err-nolexicon|-d $data -e utf8 -l /nonexistent -t seg -i pd.raw.utf8
err-noinput|-d $data -t seg -i /nonexistent
err-threads|-d $data -j 0 -t seg -i pd.raw.gbk
err-encoding|-d $data -e latin1 -t seg -i pd.raw.gbk
err-user-english|-d $data -u user.utf8 -t tok -i ewt.raw
EOF

# One case with one program: its output file and streams under dir.
run_case() {
    local program=$1 dir=$2 name=$3 args=$4
    mkdir -p "$dir"
    local status=0
    # shellcheck disable=SC2086
    "$program" $args -o "$dir/$name.out" > "$dir/$name.stdout" 2> "$dir/$name.stderr" || status=$?
    echo "$status" > "$dir/$name.status"
    # shellcheck disable=SC2086
    "$program" $args -o - > "$dir/$name.pipe" 2> "$dir/$name.pipe.stderr" || echo "$?" >> "$dir/$name.status"
    sed -i -E 's/It takes [0-9.e+-]+ secs\./It takes T secs./' "$dir/$name.stdout" "$dir/$name.stderr" "$dir/$name.pipe.stderr"
}
export -f run_case

jobs=${SAME_BYTES_JOBS:-$(nproc)}
while IFS='|' read -r name args; do
    printf '%s\0%s\0%s\0%s\0' "$old" old "$name" "$args"
    printf '%s\0%s\0%s\0%s\0' "$new" new "$name" "$args"
done < cases | xargs -0 -n 4 -P "$jobs" bash -c 'run_case "$@"' _

# Kept for a look at what differs.
if [ -n "${SAME_BYTES_KEEP:-}" ]; then rm -rf "$SAME_BYTES_KEEP"; cp -r "$work" "$SAME_BYTES_KEEP"; fi
differ=0
while IFS='|' read -r name _; do
    for kind in out stdout stderr pipe pipe.stderr status; do
        # A run that failed early leaves no output file, in either program.
        [ -e "old/$name.$kind" ] || [ -e "new/$name.$kind" ] || continue
        if ! cmp -s "old/$name.$kind" "new/$name.$kind"; then
            echo "DIFFERS: $name ($kind)"
            differ=$((differ + 1))
        fi
    done
done < cases
echo "$(wc -l < cases) cases, $differ differences"
[ "$differ" -eq 0 ]
