#!/usr/bin/env bash
# Heavy robustness run, not part of ctest: every task of a Release tarnel over
# a large hostile input (default 50 MB: a 5 MB single line, zero bytes, lone
# lead bytes, carriage-return-only endings, random bytes, ordinary GB text)
# with the shipped models. Checks exit status and line counts, and reports
# time and peak memory per task.
#
# Usage: tests/robust/big-input.sh [MEGABYTES]
# Environment: TARNEL_BIN (default: a Release build in build-big-input),
# TARNEL_DATA (data directory, default data/ at the repo root),
# TARNEL_BIG_TASKS (default "seg segpos pos tok tokpos"),
# TARNEL_BIG_MAX_MB (peak memory allowed per task, default 4096),
# TARNEL_BIG_TIMEOUT (seconds per task, default 3600),
# TARNEL_BIG_JOBS (tasks run at once, default 1; their peaks then add up).
set -euo pipefail

megabytes=${1:-50}
root=$(cd "$(dirname "$0")/../.." && pwd)
data=${TARNEL_DATA:-$root/data}
tasks=${TARNEL_BIG_TASKS:-"seg segpos pos tok tokpos"}
max_mb=${TARNEL_BIG_MAX_MB:-4096}
limit=${TARNEL_BIG_TIMEOUT:-3600}
at_once=${TARNEL_BIG_JOBS:-1}

if [ ! -f "$data/binarySource" ]; then
  echo "big-input.sh: no models in $data (set TARNEL_DATA)" >&2
  exit 1
fi
if [ -z "${TARNEL_BIN:-}" ]; then
  build=$root/build-big-input
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF -DTARNEL_TOOLS=OFF >/dev/null
  cmake --build "$build" --target tarnel -j"$(nproc)" >/dev/null
  TARNEL_BIN=$build/tarnel
fi
TARNEL_BIN=$(cd "$(dirname "$TARNEL_BIN")" && pwd)/$(basename "$TARNEL_BIN")

work=$(mktemp -d "${TMPDIR:-/tmp}/tarnel-big-XXXXXX")
trap 'rm -rf "$work"' EXIT
ln -s "$(cd "$data" && pwd)" "$work/data"

# Writes the input and prints the expected line counts: all lines, and the
# lines the English tagger keeps (a token: a byte that is neither white
# space nor zero).
python3 - "$work/in.txt" "$megabytes" >"$work/expected" <<'EOF'
import random, sys

path, megabytes = sys.argv[1], int(sys.argv[2])
total = megabytes * 1024 * 1024
rng = random.Random(20110714)
hanzi = ("的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面而方后"
         "多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性好应开它合还因"
         "由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正心反你明看原又么利比或但质气第向道命此变条只没结解问意"
         "建月公无系军很情者最立代想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接"
         "知较将组见计别她手角期根论运农指几九区强放决西被干做必战先回则任取据处队南给色光门即保治北造百规热领七海口东导器压"
         "志世金增争济阶油思术极交受联什认六共权收证改清己美再采转更单风切打白教速花带安场身车例真务具万每目至达走积示议声报"
         "斗完类八离华名确才科张信马节话米整空元况今集温传土许步群广石记需段研界拉林律叫且究观越织装影算低持音众书布复容儿须"
         "际商非验连断深难近矿千周委素技备半办青省列习响约支般史感劳便团往酸历市克何除消构府称太准精值号率族维划选标写存候毛"
         "亲快效斯院查江型眼王按格养易置派层片始却专状育厂京识适属圆包火住调满县局照参红细引听该铁价严").encode("gbk")
punct = "，。、；：？！“”（）《》".encode("gbk")
ascii_words = [b"Mr.", b"Smith", b"can't", b"go", b"U.S.", b"2011", b"abc'd", b"e-f", b"(x)", b"etc.", b"``quote''"]

def gb_text(length):
    out = bytearray()
    while len(out) < length:
        roll = rng.random()
        if roll < 0.75:
            k = rng.randrange(len(hanzi) // 2) * 2
            out += hanzi[k:k + 2]
        elif roll < 0.85:
            k = rng.randrange(len(punct) // 2) * 2
            out += punct[k:k + 2]
        elif roll < 0.95:
            out += b" " + rng.choice(ascii_words) + b" "
        else:
            out += str(rng.randrange(100000)).encode()
    return bytes(out)

parts = [gb_text(5 * 1024 * 1024) + b"\n"]                          # one 5 MB line
size = len(parts[0])
remaining = total - size
blocks = [("plain", 0.40), ("nul", 0.10), ("lead", 0.10), ("cr", 0.10), ("random", 0.30)]
for kind, share in blocks:
    budget = int(remaining * share)
    block = bytearray()
    while len(block) < budget:
        line = gb_text(rng.randrange(1, 300))
        if kind == "nul":
            pos = rng.randrange(len(line) + 1)
            line = line[:pos] + b"\0" * rng.randrange(1, 4) + line[pos:]
        elif kind == "lead":
            line += bytes([rng.randrange(0x81, 0xFF)])
        elif kind == "cr":
            line += b"\r"                                          # no line feed: these join one long line
            if rng.random() < 0.001:
                line += b"\n"
        if kind == "random":
            line = rng.randbytes(rng.randrange(1, 600))
        elif kind != "cr":
            line += b"\n"
        block += line
    parts.append(bytes(block))
text = b"".join(parts)
with open(path, "wb") as out:
    out.write(text)

lines = text.split(b"\n")
if lines and lines[-1] == b"":
    lines.pop()
blank = b" \t\n\v\f\r\0"
tagged = sum(1 for line in lines if any(b not in blank for b in line))
print(len(lines), tagged)
EOF
read -r expected_lines expected_tagged <"$work/expected"
echo "input: $(du -m "$work/in.txt" | cut -f1) MB, $expected_lines lines ($expected_tagged with tokens)"

# Runs one task and writes "seconds peak_MB lines expected status" to result.<task>.
run_task() {
  local task=$1 expected=$expected_lines status=ok seconds peak_kb lines=0
  if [ "$task" = tokpos ] || [ "$task" = tokner ]; then expected=$expected_tagged; fi
  if ! (cd "$work" && timeout "$limit" /usr/bin/time -f '%e %M' -o "time.$task" \
        "$TARNEL_BIN" -i in.txt -o "out.$task" -t "$task" >/dev/null 2>"err.$task"); then
    status="FAILED (exit status; see below)"
  fi
  read -r seconds peak_kb < <(tail -1 "$work/time.$task") || { seconds=?; peak_kb=0; }
  if [ -f "$work/out.$task" ]; then lines=$(wc -l <"$work/out.$task"); fi
  local peak_mb=$((peak_kb / 1024))
  if [ "$status" = ok ] && [ "$lines" -ne "$expected" ]; then status="FAILED (line count)"; fi
  if [ "$status" = ok ] && [ "$peak_mb" -gt "$max_mb" ]; then status="FAILED (memory above $max_mb MB)"; fi
  rm -f "$work/out.$task"
  echo "$seconds $peak_mb $lines $expected $status" >"$work/result.$task"
}

for task in $tasks; do
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do sleep 0.5; done
  run_task "$task" &
done
wait

failed=0
printf '%-7s %9s %10s %10s %10s  %s\n' task seconds "peak MB" lines expected status
for task in $tasks; do
  read -r seconds peak_mb lines expected status <"$work/result.$task"
  printf '%-7s %9s %10s %10s %10s  %s\n' "$task" "$seconds" "$peak_mb" "$lines" "$expected" "$status"
  if [ "$status" != ok ]; then
    failed=1
    tail -3 "$work/err.$task" | sed 's/^/    /'
  fi
done
exit $failed
