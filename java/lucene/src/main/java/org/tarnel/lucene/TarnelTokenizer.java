package org.tarnel.lucene;

import java.io.IOException;
import java.lang.ref.Reference;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import org.apache.lucene.analysis.Tokenizer;
import org.apache.lucene.analysis.tokenattributes.CharTermAttribute;
import org.apache.lucene.analysis.tokenattributes.KeywordAttribute;
import org.apache.lucene.analysis.tokenattributes.OffsetAttribute;
import org.apache.lucene.analysis.tokenattributes.PositionIncrementAttribute;
import org.apache.lucene.analysis.tokenattributes.TypeAttribute;
import org.apache.lucene.util.AttributeFactory;

/**
 * Chinese words from the tarnel library: the field's text is read whole and analysed in one native
 * call, and every token, its offsets and its POS tag (the type) come from the library. At the
 * search granularity each word's sub-words follow it at its position (increment 0). A word of the
 * user dictionary, as the text writes it, is a keyword (filters such as stemmers leave it alone).
 * Each tokenizer owns a native analyser of its own; Lucene uses a tokenizer on one thread at a
 * time, so no call takes a lock.
 */
public final class TarnelTokenizer extends Tokenizer {
  private final CharTermAttribute term = addAttribute(CharTermAttribute.class);
  private final OffsetAttribute offset = addAttribute(OffsetAttribute.class);
  private final PositionIncrementAttribute increment = addAttribute(PositionIncrementAttribute.class);
  private final TypeAttribute type = addAttribute(TypeAttribute.class);
  private final KeywordAttribute keyword = addAttribute(KeywordAttribute.class);

  private final boolean dropPunctuation;
  private final NativeHandle analyzer;
  private final List<String> tags = new ArrayList<>();
  private final StringBuilder text = new StringBuilder();
  private final char[] buffer = new char[8192];
  private int[] tokens;
  private int next;
  private CharOffsets offsets;
  // Whether the last word was given, so that its sub-words share its position.
  private boolean wordGiven;

  public TarnelTokenizer(TarnelOptions options) {
    this(DEFAULT_TOKEN_ATTRIBUTE_FACTORY, options);
  }

  public TarnelTokenizer(AttributeFactory factory, TarnelOptions options) {
    super(factory);
    this.dropPunctuation = options.dropPunctuation();
    this.analyzer = options.newAnalyzer();
  }

  @Override
  public boolean incrementToken() throws IOException {
    clearAttributes();
    if (tokens == null) analyze();
    while (next < tokens.length) {
      int start = offsets.charOffset(tokens[next]);
      int end = offsets.charOffset(tokens[next + 1]);
      boolean subWord = (tokens[next + 2] & TarnelNative.SUB_WORD) != 0;
      boolean userWord = (tokens[next + 2] & TarnelNative.USER_WORD) != 0;
      int tag = tokens[next + 3];
      next += TarnelNative.INTS_PER_TOKEN;
      if (dropPunctuation) {
        // "Berlin." gives Berlin; a token of punctuation alone gives nothing.
        start = contentStart(start, end);
        end = contentEnd(start, end);
        if (start == end) {
          if (!subWord) wordGiven = false;
          continue;
        }
      }
      increment.setPositionIncrement(subWord && wordGiven ? 0 : 1);
      if (!subWord) wordGiven = true;
      term.setEmpty().append(text, start, end);
      offset.setOffset(correctOffset(start), correctOffset(end));
      type.setType(tagName(tag));
      keyword.setKeyword(userWord);
      return true;
    }
    return false;
  }

  private void analyze() throws IOException {
    for (int read; (read = input.read(buffer)) != -1; ) text.append(buffer, 0, read);
    byte[] utf8 = text.toString().getBytes(StandardCharsets.UTF_8);
    tokens = TarnelNative.analyze(analyzer.get(), utf8, utf8.length);
    Reference.reachabilityFence(analyzer);
    offsets = new CharOffsets(text);
  }

  // The start of the token's text without the punctuation before it.
  private int contentStart(int start, int end) {
    while (start < end && isPunctuation(Character.codePointAt(text, start))) {
      start += Character.charCount(Character.codePointAt(text, start));
    }
    return start;
  }

  // The end of the token's text without the punctuation after it.
  private int contentEnd(int start, int end) {
    while (end > start && isPunctuation(Character.codePointBefore(text, end))) {
      end -= Character.charCount(Character.codePointBefore(text, end));
    }
    return end;
  }

  // Neither a letter, a digit, a mark on one nor a percent sign (62% is not 62), as the SQLite
  // tokenizer leaves them out.
  private static boolean isPunctuation(int c) {
    if (Character.isLetterOrDigit(c) || c == '%' || c == 0xFF05 || c == 0x2030) return false;
    int type = Character.getType(c);
    return type != Character.NON_SPACING_MARK
        && type != Character.COMBINING_SPACING_MARK
        && type != Character.ENCLOSING_MARK;
  }

  private String tagName(int id) {
    while (tags.size() <= id) {
      tags.add(TarnelNative.tagName(analyzer.get(), tags.size()));
      Reference.reachabilityFence(analyzer);
    }
    return tags.get(id);
  }

  @Override
  public void end() throws IOException {
    super.end();
    int last = correctOffset(text.length());
    offset.setOffset(last, last);
  }

  @Override
  public void reset() throws IOException {
    super.reset();
    text.setLength(0);
    tokens = null;
    next = 0;
    offsets = null;
    wordGiven = false;
  }
}
