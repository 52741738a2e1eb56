import com.vantor.miravo.Miravo;

/**
 * A small Java host: it loads the library, makes the module twice, hands it messages and drives
 * frames of it. It exits with 0 when every call went as a host would expect.
 *
 * <p>Arguments: the library's file, the module's own files (its resources folder, with the build
 * settings), and a writable folder for what it keeps.
 */
public final class Host {
  private static int failures = 0;

  private static void check(boolean holds, String what) {
    if (!holds) {
      System.err.println("java-host: " + what);
      ++failures;
    }
  }

  /** An envelope of the host's, with texts that need no escapes. */
  private static String envelope(String action, String value, String id, int index, int total) {
    return "{\"action\":\"" + action + "\",\"value\":\"" + value + "\",\"messageId\":\"" + id
        + "\",\"index\":" + index + ",\"total\":" + total + "}";
  }

  private static void visit(String resources, String folder) {
    final long module =
        Miravo.create(folder, resources, Miravo.PLATFORM_ANDROID, false, null, null, null);
    check(module != 0, "the module could not be made");
    Miravo.setScreen(module, 540, 1170, 440);
    // The world in two fragments, the second first, from a thread of the host's own.
    final Thread messages =
        new Thread(
            () -> {
              Miravo.sendMessage(module, envelope("SetArWorld", "公園", "2", 1, 2));
              Miravo.sendMessage(module, envelope("SetArWorld", "海洋", "2", 0, 2));
            });
    messages.start();
    try {
      messages.join();
    } catch (InterruptedException interrupted) {
      Thread.currentThread().interrupt();
    }
    Miravo.sendMessage(module, envelope("SetAppLanguage", "zh-HK", "1", 0, 0));
    Miravo.touch(module, 0, Miravo.TOUCH_BEGAN, 270, 585);
    for (int i = 0; i < 10; ++i) Miravo.runFrame(module, 1.0 / 60);
    Miravo.touch(module, 0, Miravo.TOUCH_ENDED, 270, 585);
    Miravo.pause(module);
    Miravo.runFrame(module, 1.0 / 60);
    Miravo.resume(module);
    Miravo.runFrame(module, 1.0 / 60);

    try {
      Miravo.touch(module, 0, 42, 0, 0);
      check(false, "a wrong phase went in");
    } catch (IllegalArgumentException expected) {
      check(expected.getMessage().contains("touch phase"), "the error does not say what is wrong");
    }
    try {
      Miravo.sendMessage(module, "SetArWorld");
      check(false, "what is no envelope went in");
    } catch (IllegalArgumentException expected) {
      check(!expected.getMessage().isEmpty(), "the error does not say why");
    }
    try {
      Miravo.create(folder, resources, Miravo.PLATFORM_ANDROID, false, null, null, null);
      check(false, "a second module was made");
    } catch (IllegalStateException expected) {
      check(expected.getMessage().contains("Another application"), "the error does not say why");
    }
    Miravo.destroy(module);
  }

  public static void main(String[] arguments) {
    System.load(arguments[0]);
    visit(arguments[1], arguments[2]);
    visit(arguments[1], arguments[2]);
    System.out.println(
        "java-host: " + (failures == 0 ? "every call went as expected" : "some calls failed"));
    System.exit(failures == 0 ? 0 : 1);
  }
}
