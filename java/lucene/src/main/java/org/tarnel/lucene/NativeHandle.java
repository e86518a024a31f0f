package org.tarnel.lucene;

import java.lang.ref.Cleaner;
import java.util.function.LongConsumer;

/**
 * A native object, freed once this handle is collected: Lucene keeps its tokenizers per thread and
 * never says when it is done with one. A caller keeps the handle reachable over each native call
 * that uses it ({@link java.lang.ref.Reference#reachabilityFence}).
 */
public final class NativeHandle {
  /** The name of the thread that frees them. */
  public static final String CLEANER_THREAD = "tarnel-cleaner";

  private static final Cleaner CLEANER =
      Cleaner.create(
          task -> {
            Thread thread = new Thread(task, CLEANER_THREAD);
            thread.setDaemon(true);
            return thread;
          });

  private final long handle;

  NativeHandle(long handle, LongConsumer free) {
    this.handle = handle;
    CLEANER.register(this, () -> free.accept(handle));
  }

  long get() {
    return handle;
  }
}
