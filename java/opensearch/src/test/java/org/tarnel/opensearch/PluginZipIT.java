package org.tarnel.opensearch;

import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipInputStream;
import org.opensearch.Version;
import org.opensearch.plugins.PluginInfo;
import org.opensearch.test.OpenSearchTestCase;

/** The zip that opensearch-plugin installs: unpacked, it holds what the node needs and nothing of its own. */
public class PluginZipIT extends OpenSearchTestCase {
  private Path unpacked() throws Exception {
    Path directory = createTempDir();
    try (ZipInputStream zip = new ZipInputStream(Files.newInputStream(Paths.get(System.getProperty("tarnel.zip"))))) {
      for (ZipEntry entry; (entry = zip.getNextEntry()) != null; ) {
        Path target = directory.resolve(entry.getName()).normalize();
        assertTrue(entry.getName(), target.startsWith(directory));
        if (entry.isDirectory()) {
          Files.createDirectories(target);
        } else {
          Files.createDirectories(target.getParent());
          Files.copy(zip, target);
        }
      }
    }
    return directory;
  }

  public void testDescriptorAsTheNodeReadsIt() throws Exception {
    PluginInfo info = PluginInfo.readFromProperties(unpacked());
    assertEquals("analysis-tarnel", info.getName());
    assertEquals(AnalysisTarnelPlugin.class.getName(), info.getClassname());
    assertTrue(info.getOpenSearchVersionRanges().stream().anyMatch(range -> range.isSatisfiedBy(Version.CURRENT)));
    assertEquals("17", info.getJavaVersion());
  }

  public void testPolicyJarsLibraryAndModels() throws Exception {
    Path plugin = unpacked();
    String policy = Files.readString(plugin.resolve("plugin-security.policy"));
    assertTrue(policy, policy.contains("permission java.lang.RuntimePermission \"loadLibrary.*\";"));
    assertFalse(policy, policy.contains("FilePermission"));
    List<String> jars;
    try (Stream<Path> files = Files.list(plugin)) {
      jars = files.map(f -> f.getFileName().toString()).filter(n -> n.endsWith(".jar")).sorted()
          .collect(Collectors.toList());
    }
    // Lucene and OpenSearch are the node's own: a copy would be jar hell.
    assertEquals(List.of("analysis-tarnel-3.0.jar", "tarnel-lucene-3.0.jar"), jars);
    byte[] elf = new byte[4];
    try (InputStream library = Files.newInputStream(plugin.resolve("libtarnel_jni.so"))) {
      assertEquals(4, library.read(elf));
    }
    assertArrayEquals(new byte[] {0x7f, 'E', 'L', 'F'}, elf);
    Path shipped = Paths.get(System.getProperty("tarnel.repository"), "models", "gsdsimp");
    List<String> missing = new ArrayList<>();
    try (Stream<Path> files = Files.list(shipped)) {
      files.forEach(f -> {
        Path copy = plugin.resolve(PluginSettings.DEFAULT_MODELS).resolve(f.getFileName().toString());
        if (!Files.isRegularFile(copy)) missing.add(copy.toString());
      });
    }
    assertEquals(List.of(), missing);
    assertTrue(Files.isRegularFile(plugin.resolve("models/README.md")));
  }
}
