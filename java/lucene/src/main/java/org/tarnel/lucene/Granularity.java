package org.tarnel.lucene;

import java.util.Locale;

/** How finely Chinese text is cut. */
public enum Granularity {
  /** The segmentation's words: for queries. */
  WORD,
  /**
   * Each word and then the words of the models' lexicon inside it, at the word's position: for
   * indexing, so that a query for 北京 finds 北京市.
   */
  SEARCH;

  /** "word" or "search". */
  public static Granularity byName(String name) {
    for (Granularity granularity : values()) {
      if (granularity.name().toLowerCase(Locale.ROOT).equals(name)) return granularity;
    }
    throw new IllegalArgumentException("tarnel: unknown granularity " + name + " (use word|search)");
  }
}
