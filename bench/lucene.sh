#!/usr/bin/env bash
# The Lucene tokenizer's speed (not a test):
#   bash bench/lucene.sh [MODELS]
# Tokens per second over the same Chinese text (BENCH_ZH_MB, default 10 MB,
# from bench/corpus.py, each line one field) through the tarnel tokenizer,
# Lucene's smartcn (HMMChineseTokenizer) and StandardTokenizer in one JVM,
# and through the tokenizer's native side alone (tarnel-bench-field, the
# same FieldAnalyzer without the JVM): their times give the overhead of JNI
# and the Java side. The fastest of ROUNDS rounds (default 3) counts.
# A Release build in build-bench-lucene/; the tokenizer's jar is installed
# into the local Maven repository for bench/lucene/pom.xml.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench-lucene}
rounds=${ROUNDS:-3}
zh_mb=${BENCH_ZH_MB:-10}
models=$(realpath "${1:-$root/data}")

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF -DTARNEL_SERVICE=OFF >/dev/null
cmake --build "$build" -j 3 --target tarnel_jni tarnel-bench-field >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/corpus.py" chinese "$work/zh.gbk" "$zh_mb" "$root/data/Dict"
iconv -f GBK -t UTF-8 "$work/zh.gbk" >"$work/zh.utf8"

mvn -B -ntp -q -f "$root/java/pom.xml" install -DskipTests -pl lucene -am
mvn -B -ntp -q -f "$root/bench/lucene/pom.xml" package dependency:build-classpath -Dmdep.outputFile="$work/classpath"
echo "$(wc -c <"$work/zh.utf8") bytes, $(wc -l <"$work/zh.utf8") lines; fastest of $rounds rounds"
echo "name tokens seconds tokens/s"
java -Dtarnel.library="$build/java/libtarnel_jni.so" -cp "$root/bench/lucene/target/classes:$(cat "$work/classpath")" \
    org.tarnel.bench.TokenizerSpeed "$models" "$work/zh.utf8" "$rounds" | tee "$work/java"
read -r tokens seconds < <("$build/java/tarnel-bench-field" "$models" "$work/zh.utf8" "$rounds")
awk -v t="$tokens" -v s="$seconds" 'BEGIN { printf "native %d %.3f %.0f\n", t, s, t / s }'
awk -v s="$seconds" '$1 == "tarnel" { printf "JNI and Java overhead: %.1f %%\n", ($3 / s - 1) * 100 }' "$work/java"
