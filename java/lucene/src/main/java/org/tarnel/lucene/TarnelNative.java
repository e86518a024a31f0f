package org.tarnel.lucene;

import java.io.File;
import java.net.URISyntaxException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.security.CodeSource;

/**
 * The native library, loaded once per JVM: the file that the system property {@code tarnel.library}
 * names, else {@code libtarnel_jni.so} beside the jar of this class (as the OpenSearch plugin holds
 * it), else {@code tarnel_jni} on {@code java.library.path}. Handles are pointers that their Java
 * owners free once. Every call checks its arguments and throws a Java exception for a fault.
 */
final class TarnelNative {
  static final String LIBRARY_PROPERTY = "tarnel.library";
  static final String LIBRARY_FILE = "libtarnel_jni.so";

  static {
    load();
  }

  private TarnelNative() {}

  /** Makes sure the library is loaded; the first call loads it. */
  static void ensureLoaded() {}

  private static void load() {
    String named = System.getProperty(LIBRARY_PROPERTY);
    if (named != null && !named.isEmpty()) {
      System.load(Paths.get(named).toAbsolutePath().toString());
      return;
    }
    Path beside = besideJar();
    if (beside != null && beside.toFile().isFile()) {
      System.load(beside.toString());
    } else {
      System.loadLibrary("tarnel_jni");
    }
  }

  // Null when the class came from no file.
  private static Path besideJar() {
    CodeSource code = TarnelNative.class.getProtectionDomain().getCodeSource();
    if (code == null || code.getLocation() == null) return null;
    try {
      File source = new File(code.getLocation().toURI());
      File folder = source.isDirectory() ? source : source.getParentFile();
      return folder == null ? null : folder.toPath().resolve(LIBRARY_FILE);
    } catch (URISyntaxException | IllegalArgumentException notAFile) {
      return null;
    }
  }

  static native long loadModels(byte[] directory);

  static native long loadUserDictionary(long models, byte[] file);

  static native void freeUserDictionary(long words);

  static native long loadUserLexicon(byte[] file);

  static native void freeUserLexicon(long words);

  static native long newAnalyzer(
      long models, boolean search, byte[] rules, byte[] script, long dictionary, long lexicon);

  static native void freeAnalyzer(long analyzer);

  /**
   * The tokens of UTF-8 text[0, length): four ints each, the code points of the token's start and
   * end, its flags ({@link #SUB_WORD}, {@link #USER_WORD}) and its tag's id for {@link #tagName}.
   */
  static native int[] analyze(long analyzer, byte[] text, int length);

  static native String tagName(long analyzer, int id);

  static final int INTS_PER_TOKEN = 4;
  static final int SUB_WORD = 1;
  static final int USER_WORD = 2;
}
