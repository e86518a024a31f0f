package org.tarnel.lucene;

import java.lang.ref.Reference;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.Map;
import java.util.function.Function;

/**
 * The settings of a tarnel tokenizer, read once (the models, user dictionary and lexicon loaded)
 * and shared by every tokenizer made from them.
 *
 * <p>By name: {@code models} (a model directory, required), {@code granularity} ({@code
 * word|search}, default word), {@code rules} ({@code none|web}, default none), {@code script}
 * ({@code auto|hans|hant}, default auto), {@code userDictionary} and {@code lexicon} (files in
 * UTF-8) and {@code dropPunctuation} ({@code true|false}, default true).
 */
public final class TarnelOptions {
  public static final String MODELS = "models";
  public static final String GRANULARITY = "granularity";
  public static final String RULES = "rules";
  public static final String SCRIPT = "script";
  public static final String USER_DICTIONARY = "userDictionary";
  public static final String LEXICON = "lexicon";
  public static final String DROP_PUNCTUATION = "dropPunctuation";

  private final TarnelModels models;
  private final Granularity granularity;
  private final String rules;
  private final String script;
  private final boolean dropPunctuation;
  private final NativeHandle dictionary;
  private final NativeHandle lexicon;

  private TarnelOptions(Map<String, String> settings, Function<String, Path> files) {
    String directory = settings.remove(MODELS);
    if (directory == null || directory.isEmpty()) {
      throw new IllegalArgumentException("tarnel: the setting " + MODELS + " (a model directory) is required");
    }
    models = TarnelModels.of(files.apply(directory));
    granularity = Granularity.byName(orDefault(settings.remove(GRANULARITY), "word"));
    rules = orDefault(settings.remove(RULES), "none");
    script = orDefault(settings.remove(SCRIPT), "auto");
    dropPunctuation = flag(orDefault(settings.remove(DROP_PUNCTUATION), "true"));
    dictionary = userWords(settings.remove(USER_DICTIONARY), files, true);
    lexicon = userWords(settings.remove(LEXICON), files, false);
    // The rules and the script are checked by the library: a first analyser checks them now.
    newAnalyzer();
  }

  /**
   * Reads the settings it knows from settings, removing each, so that what is left is unknown.
   *
   * @param files the file a setting's value names (for models, userDictionary and lexicon)
   * @throws IllegalArgumentException for a bad value, or models or user words that cannot be
   *     loaded, naming the file
   */
  public static TarnelOptions read(Map<String, String> settings, Function<String, Path> files) {
    return new TarnelOptions(settings, files);
  }

  /** The same options at another granularity, sharing the loaded models and user words. */
  public TarnelOptions at(Granularity other) {
    return other == granularity ? this : new TarnelOptions(this, other);
  }

  private TarnelOptions(TarnelOptions base, Granularity granularity) {
    this.models = base.models;
    this.granularity = granularity;
    this.rules = base.rules;
    this.script = base.script;
    this.dropPunctuation = base.dropPunctuation;
    this.dictionary = base.dictionary;
    this.lexicon = base.lexicon;
  }

  public Granularity granularity() {
    return granularity;
  }

  public boolean dropPunctuation() {
    return dropPunctuation;
  }

  /** A new native analyser over these options, for one tokenizer. */
  NativeHandle newAnalyzer() {
    long handle =
        TarnelNative.newAnalyzer(
            models.handle(),
            granularity == Granularity.SEARCH,
            bytes(rules),
            bytes(script),
            dictionary == null ? 0 : dictionary.get(),
            lexicon == null ? 0 : lexicon.get());
    Reference.reachabilityFence(dictionary);
    Reference.reachabilityFence(lexicon);
    return new NativeHandle(handle, TarnelNative::freeAnalyzer);
  }

  private NativeHandle userWords(String file, Function<String, Path> files, boolean whole) {
    if (file == null || file.isEmpty()) return null;
    byte[] path = bytes(files.apply(file).toString());
    if (whole) {
      return new NativeHandle(
          TarnelNative.loadUserDictionary(models.handle(), path), TarnelNative::freeUserDictionary);
    }
    return new NativeHandle(TarnelNative.loadUserLexicon(path), TarnelNative::freeUserLexicon);
  }

  private static String orDefault(String value, String otherwise) {
    return value == null || value.isEmpty() ? otherwise : value;
  }

  private static boolean flag(String value) {
    if (value.equals("true")) return true;
    if (value.equals("false")) return false;
    throw new IllegalArgumentException("tarnel: " + DROP_PUNCTUATION + " must be true or false, not " + value);
  }

  private static byte[] bytes(String text) {
    return text.getBytes(StandardCharsets.UTF_8);
  }
}
