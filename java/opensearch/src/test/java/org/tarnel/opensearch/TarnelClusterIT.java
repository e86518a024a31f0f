package org.tarnel.opensearch;

import com.carrotsearch.randomizedtesting.annotations.ThreadLeakFilters;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collection;
import java.util.Comparator;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.opensearch.action.admin.indices.analyze.AnalyzeAction;
import org.opensearch.action.search.SearchResponse;
import org.opensearch.common.settings.Settings;
import org.opensearch.common.xcontent.XContentFactory;
import org.opensearch.core.xcontent.XContentBuilder;
import org.opensearch.index.query.Operator;
import org.opensearch.index.query.QueryBuilder;
import org.opensearch.index.query.QueryBuilders;
import org.opensearch.plugins.Plugin;
import org.opensearch.search.SearchHit;
import org.opensearch.search.fetch.subphase.highlight.HighlightBuilder;
import org.opensearch.test.OpenSearchIntegTestCase;
import org.opensearch.test.hamcrest.OpenSearchAssertions;

/**
 * A real node with the plugin: an index that indexes with tarnel_index and queries with tarnel,
 * Chinese documents in both scripts, match and match_phrase queries, highlights and _analyze.
 */
@ThreadLeakFilters(defaultFilters = true, filters = CleanerThreadFilter.class)
@OpenSearchIntegTestCase.ClusterScope(scope = OpenSearchIntegTestCase.Scope.SUITE, numDataNodes = 1,
    numClientNodes = 0, supportsDedicatedMasters = false)
public class TarnelClusterIT extends OpenSearchIntegTestCase {
  static final String[] DOCUMENTS = {
    "他住在北京市。", "我爱北京天安门。", "北京市长在上海市。", "臺灣的大學生在臺北讀書。", "上海的天气很好。",
  };
  private static Path config;

  @Override
  protected Collection<Class<? extends Plugin>> nodePlugins() {
    return List.of(AnalysisTarnelPlugin.class);
  }

  // The node's config directory: a copy of the test's model set as config/tarnel/data.
  @Override
  protected Path nodeConfigPath(int nodeOrdinal) {
    try {
      if (config == null) {
        Path directory = createTempDir();
        Files.createDirectories(directory.resolve("tarnel"));
        Path models = directory.getFileSystem().getPath(System.getProperty("tarnel.models")).toAbsolutePath();
        Files.createDirectories(directory.resolve("tarnel/data"));
        try (DirectoryStream<Path> files = Files.newDirectoryStream(models)) {
          for (Path file : files) Files.copy(file, directory.resolve("tarnel/data").resolve(file.getFileName().toString()));
        }
        Files.write(directory.resolve("tarnel/user.dic"), "北京天安门 ns\n".getBytes(StandardCharsets.UTF_8));
        Files.write(directory.resolve("tarnel/bad.dic"), "北京 ns extra\n".getBytes(StandardCharsets.UTF_8));
        config = directory;
      }
      return config;
    } catch (java.io.IOException failure) {
      throw new IllegalStateException(failure);
    }
  }

  private static Settings analysis(String... extra) {
    Settings.Builder settings = Settings.builder()
        .put("index.number_of_shards", 1)
        .put("index.number_of_replicas", 0)
        .put("index.analysis.analyzer.documents.type", "tarnel_index")
        .put("index.analysis.analyzer.documents.models", "data")
        .put("index.analysis.analyzer.queries.type", "tarnel")
        .put("index.analysis.analyzer.queries.models", "data");
    for (int i = 0; i < extra.length; i += 2) settings.put(extra[i], extra[i + 1]);
    return settings.build();
  }

  private void createDocs() throws Exception {
    createIndex("docs", List.of(DOCUMENTS));
  }

  // The documents get their index in documents as ids.
  private void createIndex(String index, List<String> documents) throws Exception {
    XContentBuilder mapping = XContentFactory.jsonBuilder().startObject().startObject("properties")
        .startObject("body").field("type", "text").field("analyzer", "documents").field("search_analyzer", "queries")
        .field("index_options", "offsets").endObject().endObject().endObject();
    OpenSearchAssertions.assertAcked(
        client().admin().indices().prepareCreate(index).setSettings(analysis()).setMapping(mapping));
    for (int i = 0; i < documents.size(); i++) {
      client().prepareIndex(index).setId(Integer.toString(i)).setSource("body", documents.get(i)).get();
    }
    refresh(index);
  }

  private List<String> hits(QueryBuilder query) {
    return hits("docs", query);
  }

  private List<String> hits(String index, QueryBuilder query) {
    SearchResponse response = client().prepareSearch(index).setQuery(query).setSize(100).get();
    List<String> ids = new ArrayList<>();
    for (SearchHit hit : response.getHits().getHits()) ids.add(hit.getId());
    ids.sort(Comparator.comparingInt(Integer::parseInt));
    return ids;
  }

  // The hits of tests/engines/ for its comparison with SQLite and PostgreSQL,
  // whose ids count from 1: KIND, QUERY and ids, tab-separated.
  public void testHitsForTheEngineComparison() throws Exception {
    Path engines = config.getFileSystem().getPath(System.getProperty("tarnel.repository"), "tests", "engines");
    createIndex("engines", Files.readAllLines(engines.resolve("documents.txt")));
    StringBuilder lines = new StringBuilder();
    for (String line : Files.readAllLines(engines.resolve("queries.txt"))) {
      if (line.isEmpty() || line.startsWith("#")) continue;
      String[] fields = line.replaceFirst("^fold ", "").split(" ", 2);
      QueryBuilder query = fields[0].equals("phrase")
          ? QueryBuilders.matchPhraseQuery("body", fields[1])
          : QueryBuilders.matchQuery("body", fields[1]).operator(Operator.AND);
      List<String> ids = new ArrayList<>();
      for (String id : hits("engines", query)) ids.add(Integer.toString(Integer.parseInt(id) + 1));
      lines.append(fields[0]).append('\t').append(fields[1]).append('\t').append(String.join(",", ids)).append('\n');
    }
    Path out = config.getFileSystem().getPath(System.getProperty("tarnel.engineHits"));
    Files.write(out, lines.toString().getBytes(StandardCharsets.UTF_8));
  }

  public void testSearchHighlightAndAnalyze() throws Exception {
    createDocs();
    // query, match hits, match_phrase hits
    Object[][] cases = {
      {"北京", List.of("0", "1", "2"), List.of("0", "1", "2")},
      {"北京市", List.of("0"), List.of("0")},
      {"住在北京", List.of("0"), List.of("0")},
      {"北京天安门", List.of("1"), List.of("1")},
      {"上海", List.of("2", "4"), List.of("2", "4")},
      {"臺灣大學生", List.of("3"), List.of()},
      {"大學生", List.of("3"), List.of("3")},
      {"广州", List.of(), List.of()},
    };
    for (Object[] row : cases) {
      String text = (String) row[0];
      assertEquals("match " + text, row[1], hits(QueryBuilders.matchQuery("body", text).operator(Operator.AND)));
      assertEquals("match_phrase " + text, row[2], hits(QueryBuilders.matchPhraseQuery("body", text)));
    }

    // Each highlight wraps exactly the words of the query, in the document's own text.
    Object[][] highlights = {{"北京", "北京"}, {"臺灣", "臺灣"}, {"天安门", "天安门"}};
    Pattern marked = Pattern.compile("<em>(.*?)</em>");
    for (Object[] row : highlights) {
      SearchResponse response = client().prepareSearch("docs").setQuery(QueryBuilders.matchQuery("body", row[0]))
          .highlighter(new HighlightBuilder().field("body")).get();
      assertTrue(response.getHits().getHits().length > 0);
      for (SearchHit hit : response.getHits().getHits()) {
        String fragment = hit.getHighlightFields().get("body").getFragments()[0].string();
        assertEquals(DOCUMENTS[Integer.parseInt(hit.getId())], fragment.replace("<em>", "").replace("</em>", ""));
        Matcher matcher = marked.matcher(fragment);
        assertTrue(fragment, matcher.find());
        do {
          assertEquals(fragment, row[1], matcher.group(1));
        } while (matcher.find());
      }
    }

    // term start-end position type
    List<String> tokens = new ArrayList<>();
    for (AnalyzeAction.AnalyzeToken token :
        client().admin().indices().prepareAnalyze("docs", "他住在北京市。").setAnalyzer("documents").get().getTokens()) {
      tokens.add(token.getTerm() + " " + token.getStartOffset() + "-" + token.getEndOffset() + " "
          + token.getPosition() + " " + token.getType());
    }
    assertEquals(List.of("他 0-1 0 r", "住 1-2 1 v", "在 2-3 2 p", "北京市 3-6 3 ns", "北京 3-5 3 ns"), tokens);
  }

  // Without settings, the analysers use the openly licensed set the plugin carries (GSD tags).
  public void testDefaultModels() throws Exception {
    List<String> tokens = new ArrayList<>();
    for (AnalyzeAction.AnalyzeToken token :
        client().admin().indices().prepareAnalyze("我爱北京").setAnalyzer("tarnel").get().getTokens()) {
      tokens.add(token.getTerm() + "/" + token.getType());
    }
    assertEquals(List.of("我/PRP", "爱/VV", "北京/NNP"), tokens);
  }

  public void testUserDictionary() throws Exception {
    OpenSearchAssertions.assertAcked(client().admin().indices().prepareCreate("user").setSettings(Settings.builder()
        .put("index.analysis.tokenizer.words.type", "tarnel")
        .put("index.analysis.tokenizer.words.models", "data")
        .put("index.analysis.tokenizer.words.user_dictionary", "tarnel/user.dic")
        .put("index.analysis.analyzer.user.tokenizer", "words")));
    List<String> terms = new ArrayList<>();
    for (AnalyzeAction.AnalyzeToken token :
        client().admin().indices().prepareAnalyze("user", "我爱北京天安门").setAnalyzer("user").get().getTokens()) {
      terms.add(token.getTerm());
    }
    assertEquals(List.of("我", "爱", "北京天安门"), terms);
  }

  // Every fault is refused at index creation with a message naming it; the node goes on.
  public void testFaultsAtIndexCreation() throws Exception {
    String[][] cases = {
      {"index.analysis.analyzer.documents.models", "nosuch", "nosuch"},
      {"index.analysis.analyzer.documents.models", "../etc", "../etc"},
      {"index.analysis.analyzer.documents.user_dictionary", "tarnel/bad.dic", "bad.dic"},
      {"index.analysis.analyzer.documents.user_dictionary", "tarnel/none.dic", "none.dic"},
      {"index.analysis.analyzer.documents.colour", "red", "colour"},
      {"index.analysis.analyzer.documents.granularity", "fine", "fine"},
    };
    for (String[] row : cases) {
      Exception fault = expectThrows(Exception.class, row[2],
          () -> client().admin().indices().prepareCreate("broken").setSettings(analysis(row[0], row[1])).get());
      StringBuilder messages = new StringBuilder();
      for (Throwable cause = fault; cause != null; cause = cause.getCause()) messages.append(cause.getMessage()).append('\n');
      assertTrue(messages.toString(), messages.toString().contains(row[2]));
    }
    assertEquals(List.of("他", "住"), List.of(client().admin().indices().prepareAnalyze("他住").setAnalyzer("standard")
        .get().getTokens().stream().map(AnalyzeAction.AnalyzeToken::getTerm).toArray()));
  }
}
