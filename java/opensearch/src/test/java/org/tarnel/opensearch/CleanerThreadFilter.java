package org.tarnel.opensearch;

import com.carrotsearch.randomizedtesting.ThreadFilter;
import org.tarnel.lucene.NativeHandle;

/** The thread that frees native analysers lives as long as the JVM: it is not a leak. */
public final class CleanerThreadFilter implements ThreadFilter {
  @Override
  public boolean reject(Thread thread) {
    return NativeHandle.CLEANER_THREAD.equals(thread.getName());
  }
}
