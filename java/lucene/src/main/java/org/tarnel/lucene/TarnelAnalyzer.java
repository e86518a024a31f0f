package org.tarnel.lucene;

import org.apache.lucene.analysis.Analyzer;
import org.apache.lucene.analysis.LowerCaseFilter;
import org.apache.lucene.analysis.TokenStream;

/**
 * The tarnel tokenizer with Lucene's lower-casing of Latin letters: the analyser of a field at the
 * options' granularity (search for documents, word for queries).
 */
public final class TarnelAnalyzer extends Analyzer {
  private final TarnelOptions options;

  public TarnelAnalyzer(TarnelOptions options) {
    this.options = options;
  }

  @Override
  protected TokenStreamComponents createComponents(String fieldName) {
    TarnelTokenizer tokenizer = new TarnelTokenizer(options);
    return new TokenStreamComponents(tokenizer, new LowerCaseFilter(tokenizer));
  }

  @Override
  protected TokenStream normalize(String fieldName, TokenStream in) {
    return new LowerCaseFilter(in);
  }
}
