import com.vantor.miravo.Miravo;

/**
 * A small Java host: it loads the library, makes the module twice and drives frames of it. It
 * exits with 0 when every call went as a host would expect.
 *
 * <p>Arguments: the library's file, and a folder for the module's data.
 */
public final class Host {
  private static int failures = 0;

  private static void check(boolean holds, String what) {
    if (!holds) {
      System.err.println("java-host: " + what);
      ++failures;
    }
  }

  private static void visit(String folder) {
    final long module =
        Miravo.create(folder, folder, Miravo.PLATFORM_ANDROID, false, null, null, null);
    check(module != 0, "the module could not be made");
    Miravo.setScreen(module, 540, 1170, 440);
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
      Miravo.create(folder, folder, Miravo.PLATFORM_ANDROID, false, null, null, null);
      check(false, "a second module was made");
    } catch (IllegalStateException expected) {
      check(expected.getMessage().contains("Another application"), "the error does not say why");
    }
    Miravo.destroy(module);
  }

  public static void main(String[] arguments) {
    System.load(arguments[0]);
    visit(arguments[1]);
    visit(arguments[1]);
    System.out.println(
        "java-host: " + (failures == 0 ? "every call went as expected" : "some calls failed"));
    System.exit(failures == 0 ? 0 : 1);
  }
}
