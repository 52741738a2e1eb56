import com.vantor.miravo.Miravo;
import com.vantor.miravo.unity.MIRAVOUnityUtils;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * A Java host and the module exchange messages both ways, whole and in fragments, in Chinese and
 * with emoji, through the library in a real Java machine. The library is the module with the
 * tests' echo driver: on each "SetArWorld" it asks "IsLoggedIn", sends the world and the reply
 * back in an "AnalyticEvent", and loads the scene "Echo". Exits with 0 when all went as expected.
 *
 * <p>Arguments: the library's file, and an empty folder for the module's data.
 */
public final class RoundTrip {
  private static native void installDriver();

  private static int failures = 0;
  private static final List<String> received = new ArrayList<>();

  private static void check(boolean holds, String what) {
    if (!holds) {
      System.err.println("round-trip: " + what);
      ++failures;
    }
  }

  private static String quote(String text) {
    final StringBuilder quoted = new StringBuilder("\"");
    for (char unit : text.toCharArray()) {
      if (unit == '"' || unit == '\\') quoted.append('\\');
      quoted.append(unit);
    }
    return quoted.append('"').toString();
  }

  private static String envelope(String action, String value, String id, int index, int total) {
    return "{\"action\":" + quote(action) + ",\"value\":" + quote(value) + ",\"messageId\":"
        + quote(id) + ",\"index\":" + index + ",\"total\":" + total + "}";
  }

  /** The text under a key of an envelope that the module wrote. */
  private static String field(String json, String key) {
    final String start = "\"" + key + "\":\"";
    int at = json.indexOf(start) + start.length();
    final StringBuilder text = new StringBuilder();
    for (char unit = json.charAt(at); unit != '"'; unit = json.charAt(++at)) {
      if (unit == '\\') {
        unit = json.charAt(++at);
        if (unit == 'u') {
          unit = (char) Integer.parseInt(json.substring(at + 1, at + 5), 16);
          at += 4;
        }
      }
      text.append(unit);
    }
    return text.toString();
  }

  /**
   * The fragments of a value, each at most `size` units and never cut inside a character, in the
   * order last, first, second and so on.
   */
  private static List<String> fragments(String action, String value, String id, int size) {
    final List<String> pieces = new ArrayList<>();
    for (int start = 0; start < value.length(); ) {
      int end = Math.min(start + size, value.length());
      if (end < value.length() && Character.isHighSurrogate(value.charAt(end - 1))) --end;
      pieces.add(value.substring(start, end));
      start = end;
    }
    final List<String> envelopes = new ArrayList<>();
    final int last = pieces.size() - 1;
    envelopes.add(envelope(action, pieces.get(last), id, last, pieces.size()));
    for (int index = 0; index < last; ++index) {
      envelopes.add(envelope(action, pieces.get(index), id, index, pieces.size()));
    }
    return envelopes;
  }

  /**
   * Runs frames until the module has sent a message of this action, and gives its value. Frames
   * of an empty scene are quick, so the wait is bounded in time.
   */
  private static String await(long module, String action) {
    final long deadline = System.nanoTime() + 20_000_000_000L;
    while (System.nanoTime() < deadline) {
      for (String message : received) {
        if (field(message, "action").equals(action)) {
          received.remove(message);
          return field(message, "value");
        }
      }
      Miravo.runFrame(module, 1.0 / 60);
      received.addAll(MIRAVOUnityUtils.takeMessages());
    }
    check(false, "the module sent no " + action);
    return "";
  }

  private static void sendAll(long module, List<String> envelopes) {
    for (String envelope : envelopes) Miravo.sendMessage(module, envelope);
  }

  /**
   * One exchange: the world goes in whole or in fragments from this thread, the reply to the
   * module's request in fragments from another thread while the frames run.
   */
  private static void exchange(long module, String id, String world, boolean isWorldCut,
      String reply) throws InterruptedException {
    if (isWorldCut) {
      sendAll(module, fragments("SetArWorld", world, id, 800));
    } else {
      Miravo.sendMessage(module, envelope("SetArWorld", world, id, 0, 0));
    }
    check(await(module, "IsLoggedIn").isEmpty(), "the request carries a value");

    final Thread host =
        new Thread(() -> sendAll(module, fragments("SetIsLoggedIn", reply, id, 100)));
    host.start();
    final String echo = await(module, "AnalyticEvent");
    host.join();
    check(echo.equals(world + "|" + reply), "the echo differs: " + echo);
    check(MIRAVOUnityUtils.takeScenes().equals(List.of("Echo -1 true true")),
        "the scene was not reported");
  }

  private static void refuse(long module, String text, String why) {
    try {
      Miravo.sendMessage(module, text);
      check(false, "took " + text);
    } catch (IllegalArgumentException expected) {
      check(expected.getMessage().contains(why), "the error does not say why: " + why);
    }
  }

  public static void main(String[] arguments) throws Exception {
    System.load(arguments[0]);
    final Path folder = Path.of(arguments[1]);
    Files.createDirectories(folder.resolve("Scenes"));
    Files.writeString(
        folder.resolve("Settings.json"), "{\"ProjectSymbols\": {\"EXPORT_NATIVE\": true}}");
    Files.writeString(folder.resolve("ProjectContext.prefab"), "{\"Context\": {}}");
    Files.writeString(folder.resolve("Scenes/ClientStart.scene"),
        "{\"children\": [{\"name\": \"receiver\", \"NativeMessageReceiver\": {}}]}");
    Files.writeString(
        folder.resolve("Scenes/Echo.scene"), "{\"children\": [{\"name\": \"echo\"}]}");

    final String data = folder.toString();
    final long module =
        Miravo.create(data, data, Miravo.PLATFORM_ANDROID, false, null, null, null);
    check(MIRAVOUnityUtils.takeScenes().equals(List.of("ClientStart 0 true true")),
        "the client-start scene was not reported");
    installDriver();

    final String reply = "True 🎢 " + "海洋公園的過山車🐼".repeat(120);
    exchange(module, "1", "海洋公園 🐼", false, reply);

    refuse(module, "{\"action\":\"SetArWorld\",\"value\":7}", "value");
    refuse(module, envelope("SetArWorld", "x", "2", 2, 2), "outside");
    final String world = "維港夜景🌃與煙花🎆".repeat(150);
    exchange(module, "3", world, true, "true");

    Miravo.destroy(module);
    System.out.println(
        "round-trip: " + (failures == 0 ? "every message came through" : "some failed"));
    System.exit(failures == 0 ? 0 : 1);
  }
}
