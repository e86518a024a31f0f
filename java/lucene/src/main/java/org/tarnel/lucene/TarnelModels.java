package org.tarnel.lucene;

import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ConcurrentMap;

/**
 * The Chinese models of one directory, loaded once per JVM with their search dictionary and shared
 * by every tokenizer; they stay loaded while the JVM runs.
 */
public final class TarnelModels {
  private static final ConcurrentMap<Path, TarnelModels> LOADED = new ConcurrentHashMap<>();

  private final Path directory;
  private final long handle;

  private TarnelModels(Path directory, long handle) {
    this.directory = directory;
    this.handle = handle;
  }

  /**
   * The models of directory, loaded on the first call for it.
   *
   * @throws IllegalArgumentException naming the file, when they cannot be loaded (a failure is not
   *     kept: a later call tries again)
   */
  public static TarnelModels of(Path directory) {
    Path key = directory.toAbsolutePath().normalize();
    return LOADED.computeIfAbsent(key, TarnelModels::load);
  }

  private static TarnelModels load(Path directory) {
    TarnelNative.ensureLoaded();
    byte[] name = directory.toString().getBytes(StandardCharsets.UTF_8);
    return new TarnelModels(directory, TarnelNative.loadModels(name));
  }

  public Path directory() {
    return directory;
  }

  long handle() {
    return handle;
  }
}
