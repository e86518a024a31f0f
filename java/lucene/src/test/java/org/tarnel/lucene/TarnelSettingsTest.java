package org.tarnel.lucene;

import com.carrotsearch.randomizedtesting.annotations.ThreadLeakFilters;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import org.apache.lucene.analysis.Analyzer;
import org.apache.lucene.analysis.TokenStream;
import org.apache.lucene.analysis.Tokenizer;
import org.apache.lucene.analysis.TokenizerFactory;
import org.apache.lucene.analysis.tokenattributes.CharTermAttribute;
import org.apache.lucene.analysis.tokenattributes.KeywordAttribute;
import org.apache.lucene.tests.analysis.BaseTokenStreamTestCase;

/** The factory's settings: found by SPI name, user words honoured, every fault a clear exception. */
@ThreadLeakFilters(defaultFilters = true, filters = CleanerThreadFilter.class)
public class TarnelSettingsTest extends BaseTokenStreamTestCase {
  private Path file(String name, String content) throws Exception {
    Path path = createTempDir().resolve(name);
    Files.write(path, content.getBytes(StandardCharsets.UTF_8));
    return path;
  }

  private static Analyzer analyzerOf(TokenizerFactory factory) {
    return new Analyzer() {
      @Override
      protected TokenStreamComponents createComponents(String fieldName) {
        Tokenizer tokenizer = factory.create();
        return new TokenStreamComponents(tokenizer);
      }
    };
  }

  public void testFoundBySpiName() throws Exception {
    TokenizerFactory factory = TokenizerFactory.forName("tarnel", Fixtures.settings("granularity", "search"));
    try (Analyzer analyzer = analyzerOf(factory)) {
      assertAnalyzesTo(analyzer, "他住在北京市", new String[] {"他", "住", "在", "北京市", "北京"}, null, null, null,
          new int[] {1, 1, 1, 1, 0}, null, false);
    }
  }

  public void testUserWordsAndRules() throws Exception {
    Path words = file("user.dic", "# user words\n北京天安门 ns\n");
    Map<String, String> settings =
        Fixtures.settings("userDictionary", words.toString(), "rules", "web", "script", "hans");
    try (Analyzer analyzer = analyzerOf(TokenizerFactory.forName("tarnel", settings))) {
      assertAnalyzesTo(analyzer, "我爱北京天安门 https://example.com/a",
          new String[] {"我", "爱", "北京天安门", "https://example.com/a"}, new String[] {"r", "v", "ns", "nx"});
      assertEquals(List.of("北京天安门"), keywords(analyzer, "我爱北京天安门"));
    }
  }

  private static List<String> keywords(Analyzer analyzer, String text) throws Exception {
    List<String> found = new ArrayList<>();
    try (TokenStream stream = analyzer.tokenStream("body", text)) {
      CharTermAttribute term = stream.addAttribute(CharTermAttribute.class);
      KeywordAttribute keyword = stream.addAttribute(KeywordAttribute.class);
      stream.reset();
      while (stream.incrementToken()) {
        if (keyword.isKeyword()) found.add(term.toString());
      }
      stream.end();
    }
    return found;
  }

  public void testLexiconIsRead() throws Exception {
    Path words = file("user.lex", "天安门广场 5 ns\n");
    Map<String, String> settings = Fixtures.settings("lexicon", words.toString());
    try (Analyzer analyzer = analyzerOf(TokenizerFactory.forName("tarnel", settings))) {
      assertAnalyzesTo(analyzer, "北京", new String[] {"北京"});
    }
  }

  public void testFaultsNameWhatIsWrong() throws Exception {
    Object[][] cases = {
      {Fixtures.settings("models", "/nonexistent/models"), "/nonexistent/models"},
      {Fixtures.settings("userDictionary", "/nonexistent/user.dic"), "/nonexistent/user.dic"},
      {Fixtures.settings("userDictionary", file("bad.dic", "北京 ns extra\n").toString()), "bad.dic"},
      {Fixtures.settings("userDictionary", file("tag.dic", "北京 NOSUCHTAG\n").toString()), "tag.dic"},
      {Fixtures.settings("lexicon", file("bad.lex", "北京 5 ns extra\n").toString()), "bad.lex"},
      {Fixtures.settings("granularity", "fine"), "granularity fine"},
      {Fixtures.settings("rules", "paper"), "rules paper"},
      {Fixtures.settings("script", "latin"), "script latin"},
      {Fixtures.settings("dropPunctuation", "yes"), "dropPunctuation"},
      {Fixtures.settings("colour", "red"), "colour"},
    };
    for (Object[] row : cases) {
      @SuppressWarnings("unchecked")
      Map<String, String> settings = (Map<String, String>) row[0];
      String expected = (String) row[1];
      IllegalArgumentException fault =
          expectThrows(IllegalArgumentException.class, expected, () -> TokenizerFactory.forName("tarnel", settings));
      assertTrue(fault.getMessage(), fault.getMessage().contains(expected));
    }
  }
}
