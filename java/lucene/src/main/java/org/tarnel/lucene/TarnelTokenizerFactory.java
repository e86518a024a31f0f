package org.tarnel.lucene;

import java.nio.file.Paths;
import java.util.Map;
import org.apache.lucene.analysis.TokenizerFactory;
import org.apache.lucene.util.AttributeFactory;

/**
 * The factory of {@link TarnelTokenizer}, found through Lucene's SPI by the name {@value #NAME}
 * (Solr: {@code <tokenizer name="tarnel" models="/path/to/models" granularity="search"/>}). Its
 * arguments are those of {@link TarnelOptions}; files are paths as given.
 */
public class TarnelTokenizerFactory extends TokenizerFactory {
  /** The SPI name. */
  public static final String NAME = "tarnel";

  private final TarnelOptions options;

  public TarnelTokenizerFactory(Map<String, String> args) {
    super(args);
    options = TarnelOptions.read(args, Paths::get);
    if (!args.isEmpty()) {
      throw new IllegalArgumentException("tarnel: unknown parameters " + args.keySet());
    }
  }

  /** For the SPI's checks alone. */
  public TarnelTokenizerFactory() {
    throw defaultCtorException();
  }

  @Override
  public TarnelTokenizer create(AttributeFactory factory) {
    return new TarnelTokenizer(factory, options);
  }
}
