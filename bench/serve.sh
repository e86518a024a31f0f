#!/usr/bin/env bash
# Load benchmark of tarnel-serve (not a test).
#   bash bench/serve.sh
# Builds a Release tarnel-serve, starts it on a free loopback port with the
# shipped models and drives it with wrk (Debian package wrk): SERVE_BENCH_CONNECTIONS
# concurrent connections (default 64) for SERVE_BENCH_SECONDS (default 30) per
# body, POSTing segpos requests of one sentence, about 4 KB and about 1 MB of
# Chinese text. Prints errors, requests per second and the p50 and p99
# latency per body; the table is also written to the build directory.
# SERVE_BENCH_THREADS sets the server's worker threads (default: the cores),
# SERVE_BENCH_WRK_THREADS wrk's own threads (default 4).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=service/background.sh
. "$root/service/background.sh"
connections=${SERVE_BENCH_CONNECTIONS:-64}
seconds=${SERVE_BENCH_SECONDS:-30}
server_threads=${SERVE_BENCH_THREADS:-$(nproc)}
wrk_threads=${SERVE_BENCH_WRK_THREADS:-4}
build=${BUILD_DIR:-$root/build-release}

for tool in wrk python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "bench/serve.sh: $tool is missing (Debian package $tool)" >&2
        exit 1
    fi
done
if [ ! -f "$root/data/binarySegModel" ]; then
    echo "bench/serve.sh: skipped, the models are not in data/ yet."
    exit 0
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF -DTARNEL_TOOLS=OFF -DTARNEL_SERVICE=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target tarnel-serve >/dev/null

work=$(mktemp -d)
cleanup() {
    serve_stop
    rm -rf "$work"
}
trap cleanup EXIT

# Request bodies: sentences written for this benchmark, one per line, repeated
# up to the size.
python3 - "$work" <<'PY'
import json, sys
sentences = [
    "北京大学的学生在上海工作。",
    "今天下午三点，市政府召开会议，讨论明年的经济发展计划。",
    "他说：“我们应该继续提高教育质量，让每个孩子都能上好学校。”",
    "这家企业去年的销售额增加了百分之十二，达到三亿元。",
    "春天来了，山区的农民开始在田里种植新的品种。",
    "研究人员发现，这种技术可以大大减少城市的空气污染。",
    "火车站附近新建了一座医院，方便了周围的居民。",
    "世界各国的代表将在下个月参加这次国际合作论坛。",
]
def body(size):
    lines, total, i = [], 0, 0
    while total < size:
        line = sentences[i % len(sentences)]
        lines.append(line)
        total += len(line.encode("utf-8")) + 1
        i += 1
    return json.dumps({"task": "segpos", "text": "\n".join(lines)}, ensure_ascii=False)
out = sys.argv[1]
for name, text in [("sentence", json.dumps({"task": "segpos", "text": sentences[1]}, ensure_ascii=False)),
                   ("4KB", body(4000)), ("1MB", body(1 << 20))]:
    with open(f"{out}/{name}.json", "w", encoding="utf-8") as f:
        f.write(text)
PY

cat >"$work/post.lua" <<'LUA'
local file = io.open(os.getenv("SERVE_BENCH_BODY"), "rb")
wrk.method = "POST"
wrk.body = file:read("*a")
wrk.headers["Content-Type"] = "application/json"
file:close()

function done(summary, latency, requests)
  local e = summary.errors
  io.write(string.format("RESULT %d %d %d %d %.3f %.3f\n", summary.requests, summary.duration,
    e.connect + e.read + e.write + e.status + e.timeout, e.status,
    latency:percentile(50) / 1000, latency:percentile(99) / 1000))
end
LUA

serve_start "$build/service/tarnel-serve" "$work" --data "$root/data" --threads "$server_threads"

result="$build/serve-bench-$(date +%Y%m%d-%H%M%S).txt"
{
    echo "tarnel-serve load: $connections connections, $seconds s per body, $server_threads server threads," \
         "$wrk_threads wrk threads, $(nproc) cores, commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '?')"
    printf '| %-8s | %9s | %8s | %6s | %10s | %9s | %9s |\n' body bytes requests errors "req/s" "p50 ms" "p99 ms"
    printf '|%s|%s|%s|%s|%s|%s|%s|\n' ---------- ----------- ---------- -------- ------------ ----------- -----------
} | tee "$result"
for name in sentence 4KB 1MB; do
    bytes=$(wc -c <"$work/$name.json")
    report=$(SERVE_BENCH_BODY="$work/$name.json" wrk -t "$wrk_threads" -c "$connections" -d "${seconds}s" \
        --timeout 120s -s "$work/post.lua" "http://127.0.0.1:$serve_port/v1/analyze")
    read -r _ requests micros errors _ p50 p99 <<<"$(grep '^RESULT' <<<"$report")"
    if [ "$errors" -ne 0 ]; then grep '^ERRORS' <<<"$report" >&2; fi
    rate=$(python3 -c "print(f'{$requests / ($micros / 1e6):.1f}')")
    printf '| %-8s | %9s | %8s | %6s | %10s | %9s | %9s |\n' "$name" "$bytes" "$requests" "$errors" "$rate" "$p50" "$p99" |
        tee -a "$result"
done
echo "written to $result"
