package org.tarnel.lucene;

import com.carrotsearch.randomizedtesting.annotations.ThreadLeakFilters;
import java.util.Locale;
import java.util.Random;
import org.apache.lucene.analysis.Analyzer;
import org.apache.lucene.tests.analysis.BaseTokenStreamTestCase;
import org.apache.lucene.tests.util.TestUtil;

/** The tokenizer held to the checks of Lucene's own analysers, at both granularities. */
@ThreadLeakFilters(defaultFilters = true, filters = CleanerThreadFilter.class)
public class TarnelTokenizerTest extends BaseTokenStreamTestCase {
  // text, terms, start offsets, end offsets, types, position increments
  private static final Object[][] WORDS = {
    {"我爱北京天安门。", new String[] {"我", "爱", "北京", "天安门"}, new int[] {0, 1, 2, 4},
        new int[] {1, 2, 4, 7}, new String[] {"r", "v", "ns", "ns"}, new int[] {1, 1, 1, 1}},
    // Offsets in chars: 𠀀 is two of them.
    {"𠀀北京iPhone 12很好", new String[] {"𠀀", "北京", "iphone", "12", "很", "好"},
        new int[] {0, 2, 4, 11, 13, 14}, new int[] {2, 4, 10, 13, 14, 15},
        new String[] {"v", "ns", "nx", "m", "d", "a"}, new int[] {1, 1, 1, 1, 1, 1}},
    // Punctuation at a token's ends is left out.
    {"in Berlin. 《北京》", new String[] {"in", "berlin", "北京"}, new int[] {0, 3, 12}, new int[] {2, 9, 14},
        new String[] {"nx", "nx", "ns"}, new int[] {1, 1, 1}},
    {"臺灣的大學生", new String[] {"臺灣", "的", "大學生"}, new int[] {0, 2, 3}, new int[] {2, 3, 6},
        new String[] {"ns", "u", "n"}, new int[] {1, 1, 1}},
    {"他住在北京市。\n中华人民共和国", new String[] {"他", "住", "在", "北京市", "中华人民共和国"},
        new int[] {0, 1, 2, 3, 8}, new int[] {1, 2, 3, 6, 15}, new String[] {"r", "v", "p", "ns", "ns"},
        new int[] {1, 1, 1, 1, 1}},
  };
  private static final Object[][] SEARCH = {
    {"我爱北京天安门。", new String[] {"我", "爱", "北京", "天安门", "天安"}, new int[] {0, 1, 2, 4, 4},
        new int[] {1, 2, 4, 7, 6}, new String[] {"r", "v", "ns", "ns", "ns"}, new int[] {1, 1, 1, 1, 0}},
    {"中华人民共和国成立了", new String[] {"中华人民共和国", "中华", "华人", "人民", "共和", "共和国", "成立", "了"},
        new int[] {0, 0, 1, 2, 4, 4, 7, 9}, new int[] {7, 2, 3, 4, 6, 7, 9, 10},
        new String[] {"ns", "nz", "n", "n", "ns", "n", "v", "y"}, new int[] {1, 0, 0, 0, 0, 0, 1, 1}},
    {"𠀀他住在北京市", new String[] {"𠀀", "他", "住", "在", "北京市", "北京"}, new int[] {0, 2, 3, 4, 5, 5},
        new int[] {2, 3, 4, 5, 8, 7}, null, new int[] {1, 1, 1, 1, 1, 0}},
  };

  private static Analyzer analyzer(Granularity granularity) {
    return new TarnelAnalyzer(Fixtures.options(TarnelOptions.GRANULARITY, granularity.name().toLowerCase(Locale.ROOT)));
  }

  private static void assertTable(Analyzer analyzer, Object[][] table, boolean graphOffsetsAreCorrect)
      throws Exception {
    for (Object[] row : table) {
      String text = (String) row[0];
      assertAnalyzesTo(analyzer, text, (String[]) row[1], (int[]) row[2], (int[]) row[3], (String[]) row[4],
          (int[]) row[5], null, graphOffsetsAreCorrect);
    }
  }

  public void testWords() throws Exception {
    try (Analyzer analyzer = analyzer(Granularity.WORD)) {
      assertTable(analyzer, WORDS, true);
    }
  }

  // A word's sub-words start inside it, so tokens of one position start at
  // different offsets: the graph's offset check does not apply.
  public void testSearch() throws Exception {
    try (Analyzer analyzer = analyzer(Granularity.SEARCH)) {
      assertTable(analyzer, SEARCH, false);
    }
  }

  public void testPunctuationKeptWhenAsked() throws Exception {
    try (Analyzer analyzer = new TarnelAnalyzer(Fixtures.options(TarnelOptions.DROP_PUNCTUATION, "false"))) {
      assertAnalyzesTo(analyzer, "他住在北京市。", new String[] {"他", "住", "在", "北京市", "。"},
          new int[] {0, 1, 2, 3, 6}, new int[] {1, 2, 3, 6, 7}, new String[] {"r", "v", "p", "ns", "w"}, null);
    }
  }

  public void testRandomWords() throws Exception {
    try (Analyzer analyzer = analyzer(Granularity.WORD)) {
      checkRandomData(random(), analyzer, 200 * RANDOM_MULTIPLIER, 40, false, true);
      checkRandomData(random(), analyzer, 20 * RANDOM_MULTIPLIER, 2000, false, true);
    }
  }

  public void testRandomSearch() throws Exception {
    try (Analyzer analyzer = analyzer(Granularity.SEARCH)) {
      checkRandomData(random(), analyzer, 200 * RANDOM_MULTIPLIER, 40, false, false);
      checkRandomData(random(), analyzer, 20 * RANDOM_MULTIPLIER, 2000, false, false);
    }
  }

  public void testConsistencyOnChinese() throws Exception {
    for (Granularity granularity : Granularity.values()) {
      try (Analyzer analyzer = analyzer(granularity)) {
        for (int i = 0; i < 50 * RANDOM_MULTIPLIER; i++) {
          checkAnalysisConsistency(random(), analyzer, random().nextBoolean(), chinese(random()),
              granularity == Granularity.WORD);
        }
      }
    }
  }

  // Text of Chinese sentences, Latin words, digits, punctuation, characters
  // past U+FFFF and line breaks, in random order.
  static String chinese(Random random) {
    String[] pieces = {"北京市长在上海市", "中华人民共和国成立了", "他说的确实在理", "臺灣的大學生", "iPhone 12",
        "。", "，", "𠀀", "\n", " ", "2024年", "研究生命起源", "ABC"};
    StringBuilder text = new StringBuilder();
    int count = TestUtil.nextInt(random, 0, 30);
    for (int i = 0; i < count; i++) text.append(pieces[random.nextInt(pieces.length)]);
    return text.toString();
  }
}
