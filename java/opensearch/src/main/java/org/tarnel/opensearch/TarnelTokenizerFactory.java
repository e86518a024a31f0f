package org.tarnel.opensearch;

import org.apache.lucene.analysis.Tokenizer;
import org.opensearch.common.settings.Settings;
import org.opensearch.env.Environment;
import org.opensearch.index.IndexSettings;
import org.opensearch.index.analysis.AbstractTokenizerFactory;
import org.tarnel.lucene.Granularity;
import org.tarnel.lucene.TarnelOptions;
import org.tarnel.lucene.TarnelTokenizer;

/** The tokenizers tarnel (word granularity) and tarnel_search (search granularity). */
final class TarnelTokenizerFactory extends AbstractTokenizerFactory {
  private final TarnelOptions options;

  TarnelTokenizerFactory(
      IndexSettings index, Environment environment, String name, Settings settings, Granularity granularity) {
    super(index, settings, name);
    options = PluginSettings.options(environment, settings, granularity);
  }

  @Override
  public Tokenizer create() {
    return new TarnelTokenizer(options);
  }
}
