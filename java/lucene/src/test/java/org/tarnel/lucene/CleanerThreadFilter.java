package org.tarnel.lucene;

import com.carrotsearch.randomizedtesting.ThreadFilter;

/** The thread that frees native analysers lives as long as the JVM: it is not a leak. */
public final class CleanerThreadFilter implements ThreadFilter {
  @Override
  public boolean reject(Thread thread) {
    return thread.getName().equals(NativeHandle.CLEANER_THREAD);
  }
}
