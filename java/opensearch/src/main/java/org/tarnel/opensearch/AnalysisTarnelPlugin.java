package org.tarnel.opensearch;

import java.util.Map;
import org.apache.lucene.analysis.Analyzer;
import org.opensearch.index.analysis.AnalyzerProvider;
import org.opensearch.index.analysis.TokenizerFactory;
import org.opensearch.indices.analysis.AnalysisModule.AnalysisProvider;
import org.opensearch.plugins.AnalysisPlugin;
import org.opensearch.plugins.Plugin;
import org.tarnel.lucene.Granularity;

/**
 * analysis-tarnel: the tokenizers tarnel and tarnel_search and the analysers tarnel (queries) and
 * tarnel_index (documents), all backed by the tarnel library.
 */
public final class AnalysisTarnelPlugin extends Plugin implements AnalysisPlugin {
  @Override
  public Map<String, AnalysisProvider<TokenizerFactory>> getTokenizers() {
    return Map.of(
        "tarnel", (index, environment, name, settings) ->
            new TarnelTokenizerFactory(index, environment, name, settings, Granularity.WORD),
        "tarnel_search", (index, environment, name, settings) ->
            new TarnelTokenizerFactory(index, environment, name, settings, Granularity.SEARCH));
  }

  @Override
  public Map<String, AnalysisProvider<AnalyzerProvider<? extends Analyzer>>> getAnalyzers() {
    return Map.of(
        "tarnel", (index, environment, name, settings) ->
            new TarnelAnalyzerProvider(index, environment, name, settings, Granularity.WORD),
        "tarnel_index", (index, environment, name, settings) ->
            new TarnelAnalyzerProvider(index, environment, name, settings, Granularity.SEARCH));
  }
}
