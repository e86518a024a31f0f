package org.tarnel.lucene;

/**
 * The one place where the library's offsets, in code points, become Java's, in UTF-16 chars (a
 * character past U+FFFF is two). Offsets are found by walking from the one asked before, so
 * offsets near each other, as a word's and its sub-words', cost little.
 */
final class CharOffsets {
  private final CharSequence text;
  private int codePoint;
  private int index;

  CharOffsets(CharSequence text) {
    this.text = text;
  }

  /** The char offset in text of the code point offset. */
  int charOffset(int codePointOffset) {
    index = Character.offsetByCodePoints(text, index, codePointOffset - codePoint);
    codePoint = codePointOffset;
    return index;
  }
}
