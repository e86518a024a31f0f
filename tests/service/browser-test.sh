#!/usr/bin/env bash
# The page in headless Chromium: starts tarnel-serve on a free port, opens the
# page with a Chinese sentence in its address (the page fills the form and
# submits it), and checks the words and tags it rendered in the DOM, and that
# Chromium drew the Chinese words in a Chinese font.
#   bash tests/service/browser-test.sh path/to/tarnel-serve DATA_DIR
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=service/background.sh
. "$root/service/background.sh"
serve=$1
data=$2
chromium=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$chromium" ]; then
    echo "browser-test: chromium is not on PATH (Debian package chromium)" >&2
    exit 1
fi

work=$(mktemp -d)
cleanup() {
    serve_stop
    rm -rf "$work"
}
trap cleanup EXIT
serve_start "$serve" "$work" --data "$data" --threads 2

# 北京大学的学生在上海工作。 percent-encoded.
sentence='%E5%8C%97%E4%BA%AC%E5%A4%A7%E5%AD%A6%E7%9A%84%E5%AD%A6%E7%94%9F%E5%9C%A8%E4%B8%8A%E6%B5%B7%E5%B7%A5%E4%BD%9C%E3%80%82'
url="http://127.0.0.1:$serve_port/?task=segpos&text=$sentence"
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --disable-dev-shm-usage --user-data-dir="$work/profile"
       --virtual-time-budget=15000 --dump-dom)
if [ "$(id -u)" -eq 0 ]; then flags+=(--no-sandbox); fi
# The DOM of the page at url $1 into $2.
dump_dom() {
    timeout 90 "$chromium" "${flags[@]}" "$1" >"$2" 2>"$work/chromium.err" || {
        echo "browser-test: chromium failed:" >&2
        tail -20 "$work/chromium.err" >&2
        exit 1
    }
}
dump_dom "$url" "$work/dom.html"
# 在上海市 at the search granularity: the sub-word 上海 before 上海市.
dump_dom "http://127.0.0.1:$serve_port/?task=seg&mode=search&text=%E5%9C%A8%E4%B8%8A%E6%B5%B7%E5%B8%82" \
    "$work/search.html"

failed=0
expect() {
    if ! grep -qF -- "$1" "$work/dom.html"; then
        echo "browser-test: the page lacks $2: $1" >&2
        failed=1
    fi
}
expect 'data-state="done"' "a finished result"
expect '<span class="word tag-name" title="name, characters 0 to 4"><span class="w">北京大学</span><span class="t">nt</span></span>' "北京大学/nt as a name box"
expect '<span class="w">学生</span><span class="t">n</span>' "学生/n"
expect '<span class="word tag-verb" title="verb, characters 10 to 12"><span class="w">工作</span><span class="t">v</span></span>' "工作/v as a verb box"
expect '<span class="word tag-punct" title="punctuation, characters 12 to 13"><span class="w">。</span><span class="t">w</span></span>' "。/w as punctuation"
expect '北京大学/nt 的/u 学生/n 在/p 上海/ns 工作/v 。/w</textarea>' "the plain-text form"
expect '<div id="result" data-state="done" lang="zh-Hans">' "the Chinese result marked as Chinese"
expect '<link rel="icon" href="data:image/svg+xml,' "an icon of its own (no request for /favicon.ico)"
expect '<select id="rules" name="rules"' "the web-text rules control"
expect '<select id="script" name="script"' "the script control"
expect '<select id="mode" name="mode"' "the granularity control"
if ! grep -qF -- '在 上海 上海市</textarea>' "$work/search.html"; then
    echo "browser-test: the search granularity did not give 在 上海 上海市:" >&2
    cat "$work/search.html" >&2
    failed=1
fi

# Chinese in a Chinese font, not as boxes: Chromium names the fonts that drew
# the first word box; each must be one that fontconfig lists for Chinese.
chinese_fonts=$(fc-list :lang=zh family | tr ',' '\n' | sort -u)
if [ -z "$chinese_fonts" ]; then
    echo "browser-test: no Chinese font is installed (Debian package fonts-wqy-zenhei)" >&2
    failed=1
fi
fonts=$(timeout 90 /usr/bin/python3 "$root/tests/service/page_font.py" "$chromium" "$url" "$work/fonts-profile") ||
    failed=1
glyphs=0
while IFS=$'\t' read -r count family; do
    glyphs=$((glyphs + count))
    if ! grep -qxF -- "$family" <<<"$chinese_fonts"; then
        echo "browser-test: 北京大学 was drawn ($count glyphs) in $family, not a Chinese font" >&2
        failed=1
    fi
done <<<"$fonts"
if [ "$glyphs" -ne 4 ]; then
    echo "browser-test: 北京大学 took $glyphs glyphs, not 4: $fonts" >&2
    failed=1
fi

if [ "$failed" -ne 0 ]; then
    echo "browser-test: the DOM was:" >&2
    cat "$work/dom.html" >&2
    exit 1
fi
echo "browser-test: the page rendered the tagged words in $(cut -f2 <<<"$fonts" | paste -sd,)"
