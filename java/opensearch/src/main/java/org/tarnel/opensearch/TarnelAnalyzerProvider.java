package org.tarnel.opensearch;

import org.opensearch.common.settings.Settings;
import org.opensearch.env.Environment;
import org.opensearch.index.IndexSettings;
import org.opensearch.index.analysis.AbstractIndexAnalyzerProvider;
import org.tarnel.lucene.Granularity;
import org.tarnel.lucene.TarnelAnalyzer;

/** The analysers tarnel (for queries: words) and tarnel_index (for indexing: search granularity). */
final class TarnelAnalyzerProvider extends AbstractIndexAnalyzerProvider<TarnelAnalyzer> {
  private final TarnelAnalyzer analyzer;

  TarnelAnalyzerProvider(
      IndexSettings index, Environment environment, String name, Settings settings, Granularity granularity) {
    super(index, name, settings);
    analyzer = new TarnelAnalyzer(PluginSettings.options(environment, settings, granularity));
  }

  @Override
  public TarnelAnalyzer get() {
    return analyzer;
  }
}
