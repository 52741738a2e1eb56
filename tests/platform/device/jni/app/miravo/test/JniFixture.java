package miravo.test;

import java.lang.ref.WeakReference;

/** What the bridge's test calls. */
public final class JniFixture {
  public static int version = 33;
  public static String greeting = "你好 🎢";
  public static Object activity;

  private static WeakReference<Object> watched = new WeakReference<>(null);

  private final StringBuilder text;

  public JniFixture(String start) {
    text = new StringBuilder(start);
    watched = new WeakReference<>(this);
  }

  public JniFixture append(String more) {
    text.append(more);
    return this;
  }

  @Override
  public String toString() {
    return text.toString();
  }

  public static Object currentActivity() {
    return activity;
  }

  public static void show(Object shown) {
    activity = shown;
  }

  public static String echo(String text) {
    return text;
  }

  /** UTF-16 units, so that a character beyond the first plane counts two. */
  public static int units(String text) {
    return text.length();
  }

  public static String describe(
      boolean z, byte b, char c, short s, int i, long j, float f, double d, String t) {
    return z + " " + b + " " + (int) c + " " + s + " " + i + " " + j + " " + f + " " + d + " " + t;
  }

  public static long sum(int a, long b) {
    return a + b;
  }

  public static double half(float value) {
    return value / 2.0;
  }

  public static boolean isNull(Object value) {
    return value == null;
  }

  public static String[] words(String text) {
    return text.split(" ");
  }

  public static String join(String[] parts) {
    return String.join("+", parts);
  }

  public static void fail(String message) {
    throw new IllegalStateException(message);
  }

  /** Whether the last object made is still reachable from anywhere, after a collection. */
  public static boolean isLastObjectKept() {
    System.gc();
    return watched.get() != null;
  }
}
