package org.tarnel.opensearch;

import java.net.URISyntaxException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.security.AccessController;
import java.security.PrivilegedAction;
import java.util.HashMap;
import java.util.Locale;
import java.util.Map;
import java.util.regex.Pattern;
import org.opensearch.common.settings.Settings;
import org.opensearch.env.Environment;
import org.tarnel.lucene.Granularity;
import org.tarnel.lucene.TarnelOptions;

/**
 * The analysis settings of a tarnel tokenizer or analyser, in snake case, as {@link TarnelOptions}
 * reads them. {@code models} names a set under the node's {@code config/tarnel/}; without it, the
 * set the plugin carries (models/gsdsimp, openly licensed). {@code user_dictionary} and {@code
 * lexicon} are files under the node's config directory.
 */
final class PluginSettings {
  static final String DEFAULT_MODELS = "models/gsdsimp";
  private static final Pattern SET_NAME = Pattern.compile("[A-Za-z0-9_][A-Za-z0-9._-]*");
  private static final Map<String, String> NAMES =
      Map.of(
          "models", TarnelOptions.MODELS,
          "granularity", TarnelOptions.GRANULARITY,
          "rules", TarnelOptions.RULES,
          "script", TarnelOptions.SCRIPT,
          "user_dictionary", TarnelOptions.USER_DICTIONARY,
          "lexicon", TarnelOptions.LEXICON,
          "drop_punctuation", TarnelOptions.DROP_PUNCTUATION);

  private PluginSettings() {}

  /**
   * The options of settings at the granularity, unless settings name another.
   *
   * @throws IllegalArgumentException for an unknown setting, a bad value or a file that cannot be
   *     loaded, naming it
   */
  @SuppressWarnings("removal")
  static TarnelOptions options(Environment environment, Settings settings, Granularity granularity) {
    Map<String, String> options = new HashMap<>();
    options.put(TarnelOptions.GRANULARITY, granularity.name().toLowerCase(Locale.ROOT));
    for (String key : settings.keySet()) {
      // The component's type and what the node adds (index.version.created) are not the plugin's.
      if (key.equals("type") || key.startsWith("index.")) continue;
      String name = NAMES.get(key);
      if (name == null) {
        throw new IllegalArgumentException("tarnel: unknown setting " + key + " (use " + NAMES.keySet() + ")");
      }
      options.put(name, settings.get(key));
    }
    // The library opens its files through the operating system: paths of the default file system.
    Path config = Paths.get(environment.configFile().toAbsolutePath().toString()).normalize();
    String set = options.remove(TarnelOptions.MODELS);
    options.put(
        TarnelOptions.MODELS,
        set == null ? pluginDirectory().resolve(DEFAULT_MODELS).toString() : modelSet(config, set));
    // The library is loaded and the models read by the plugin's own code, which the policy allows.
    return AccessController.doPrivileged(
        (PrivilegedAction<TarnelOptions>)
            () -> TarnelOptions.read(options, value -> file(config, value)));
  }

  private static String modelSet(Path config, String name) {
    if (!SET_NAME.matcher(name).matches()) {
      throw new IllegalArgumentException(
          "tarnel: models must name a set under config/tarnel/, not " + name);
    }
    return config.resolve("tarnel").resolve(name).toString();
  }

  // A file a setting names: the model directory as resolved, or user words under config/.
  private static Path file(Path config, String value) {
    Path path = config.resolve(value).normalize();
    if (!path.startsWith(config) && !path.startsWith(pluginDirectory())) {
      throw new IllegalArgumentException("tarnel: " + value + " is not under the config directory " + config);
    }
    return path;
  }

  @SuppressWarnings("removal")
  private static Path pluginDirectory() {
    return AccessController.doPrivileged(
        (PrivilegedAction<Path>)
            () -> {
              try {
                Path jar =
                    Paths.get(PluginSettings.class.getProtectionDomain().getCodeSource().getLocation().toURI());
                return jar.getParent().toAbsolutePath().normalize();
              } catch (URISyntaxException unreadable) {
                throw new IllegalStateException("tarnel: the plugin's directory", unreadable);
              }
            });
  }
}
