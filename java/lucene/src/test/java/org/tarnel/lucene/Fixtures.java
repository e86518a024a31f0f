package org.tarnel.lucene;

import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.HashMap;
import java.util.Map;

/** The models the tests run on (the system property tarnel.models) and options over them. */
final class Fixtures {
  private Fixtures() {}

  static Path models() {
    return Paths.get(System.getProperty("tarnel.models", "../../data"));
  }

  static Map<String, String> settings(String... namesAndValues) {
    Map<String, String> settings = new HashMap<>();
    settings.put(TarnelOptions.MODELS, models().toString());
    for (int i = 0; i < namesAndValues.length; i += 2) settings.put(namesAndValues[i], namesAndValues[i + 1]);
    return settings;
  }

  static TarnelOptions options(String... namesAndValues) {
    return TarnelOptions.read(settings(namesAndValues), Paths::get);
  }
}
