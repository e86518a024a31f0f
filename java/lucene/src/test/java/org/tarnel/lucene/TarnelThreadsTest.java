package org.tarnel.lucene;

import com.carrotsearch.randomizedtesting.annotations.ThreadLeakFilters;
import java.lang.management.ManagementFactory;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Random;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import org.apache.lucene.analysis.Analyzer;
import org.apache.lucene.analysis.TokenStream;
import org.apache.lucene.analysis.tokenattributes.CharTermAttribute;
import org.apache.lucene.analysis.tokenattributes.OffsetAttribute;
import org.apache.lucene.analysis.tokenattributes.PositionIncrementAttribute;
import org.apache.lucene.analysis.tokenattributes.TypeAttribute;
import org.apache.lucene.tests.util.LuceneTestCase;

/** Eight threads on one analyser give, document for document, the tokens of one thread, under -Xcheck:jni. */
@ThreadLeakFilters(defaultFilters = true, filters = CleanerThreadFilter.class)
public class TarnelThreadsTest extends LuceneTestCase {
  private static final int THREADS = 8;
  private static final int DOCUMENTS = 2000;

  public void testEightThreadsGiveTheTokensOfOne() throws Exception {
    // The JVM checks every JNI call (the pom's argLine).
    assertTrue(ManagementFactory.getRuntimeMXBean().getInputArguments().contains("-Xcheck:jni"));
    Random random = new Random(random().nextLong());
    List<String> documents = new ArrayList<>();
    for (int i = 0; i < DOCUMENTS; i++) documents.add(TarnelTokenizerTest.chinese(random));
    for (Granularity granularity : Granularity.values()) {
      try (Analyzer analyzer =
          new TarnelAnalyzer(Fixtures.options(TarnelOptions.GRANULARITY, granularity.name().toLowerCase(Locale.ROOT)))) {
        List<String> alone = tokensOf(analyzer, documents);
        ExecutorService pool = Executors.newFixedThreadPool(THREADS);
        try {
          List<Future<List<String>>> runs = new ArrayList<>();
          for (int t = 0; t < THREADS; t++) runs.add(pool.submit(() -> tokensOf(analyzer, documents)));
          for (Future<List<String>> run : runs) assertEquals(alone, run.get());
        } finally {
          pool.shutdown();
        }
      }
    }
  }

  // One line per document: each token as term/type start-end+increment.
  private static List<String> tokensOf(Analyzer analyzer, List<String> documents) throws Exception {
    List<String> lines = new ArrayList<>();
    for (String document : documents) {
      StringBuilder line = new StringBuilder();
      try (TokenStream stream = analyzer.tokenStream("body", document)) {
        CharTermAttribute term = stream.addAttribute(CharTermAttribute.class);
        OffsetAttribute offset = stream.addAttribute(OffsetAttribute.class);
        PositionIncrementAttribute increment = stream.addAttribute(PositionIncrementAttribute.class);
        TypeAttribute type = stream.addAttribute(TypeAttribute.class);
        stream.reset();
        while (stream.incrementToken()) {
          line.append(term).append('/').append(type.type()).append(' ').append(offset.startOffset()).append('-')
              .append(offset.endOffset()).append('+').append(increment.getPositionIncrement()).append(' ');
        }
        stream.end();
      }
      lines.add(line.toString());
    }
    return lines;
  }
}
