package org.tarnel.bench;

import java.io.IOException;
import java.io.StringReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import org.apache.lucene.analysis.Tokenizer;
import org.apache.lucene.analysis.cn.smart.HMMChineseTokenizer;
import org.apache.lucene.analysis.standard.StandardTokenizer;
import org.tarnel.lucene.TarnelOptions;
import org.tarnel.lucene.TarnelTokenizer;

/**
 * Tokens per second of three tokenizers over the lines of a UTF-8 file, each line one field:
 * tarnel (word granularity, punctuation kept, as the native side alone counts it), smartcn and
 * StandardTokenizer. Prints "name tokens seconds tokens/s" for the fastest of ROUNDS rounds.
 *
 * <p>TokenizerSpeed MODELS FILE ROUNDS
 */
public final class TokenizerSpeed {
  private TokenizerSpeed() {}

  public static void main(String[] args) throws IOException {
    List<String> lines = Files.readAllLines(Paths.get(args[1]), StandardCharsets.UTF_8);
    int rounds = Integer.parseInt(args[2]);
    Map<String, String> settings = new HashMap<>();
    settings.put(TarnelOptions.MODELS, args[0]);
    settings.put(TarnelOptions.DROP_PUNCTUATION, "false");
    TarnelOptions options = TarnelOptions.read(settings, Paths::get);
    report("tarnel", new TarnelTokenizer(options), lines, rounds);
    report("smartcn", new HMMChineseTokenizer(), lines, rounds);
    report("standard", new StandardTokenizer(), lines, rounds);
  }

  private static void report(String name, Tokenizer tokenizer, List<String> lines, int rounds) throws IOException {
    double best = Double.MAX_VALUE;
    long tokens = 0;
    for (int round = 0; round < rounds; round++) {
      tokens = 0;
      long start = System.nanoTime();
      for (String line : lines) {
        tokenizer.setReader(new StringReader(line));
        tokenizer.reset();
        while (tokenizer.incrementToken()) tokens++;
        tokenizer.end();
        tokenizer.close();
      }
      best = Math.min(best, (System.nanoTime() - start) / 1e9);
    }
    System.out.printf("%s %d %.3f %.0f%n", name, tokens, best, tokens / best);
  }
}
