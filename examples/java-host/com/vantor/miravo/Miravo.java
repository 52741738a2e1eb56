package com.vantor.miravo;

/**
 * The module, as a Java host drives it. Every method is for the thread that made the module, but
 * {@link #sendMessage}; a call that fails throws IllegalStateException, or
 * IllegalArgumentException for a wrong argument.
 *
 * <p>The module answers through the static methods of {@code
 * com.vantor.miravo.unity.MIRAVOUnityUtils}, on the thread that runs its frames, when the build
 * settings of its data folder export to the host (see miravo.h).
 */
public final class Miravo {
  public static final int PLATFORM_NONE = 0;
  public static final int PLATFORM_ANDROID = 1;
  public static final int PLATFORM_IOS = 2;

  public static final int TOUCH_BEGAN = 0;
  public static final int TOUCH_MOVED = 1;
  public static final int TOUCH_STATIONARY = 2;
  public static final int TOUCH_ENDED = 3;
  public static final int TOUCH_CANCELED = 4;

  private Miravo() {}

  /**
   * Makes the module, and gives its handle. The module finds the app's current activity in the
   * static field or no-argument static method {@code activityMember} of {@code activityClass},
   * whose JNI type is {@code activitySignature}: a field's such as "Landroid/app/Activity;", or a
   * method's such as "()Landroid/app/Activity;". A null class means there is none.
   */
  public static native long create(
      String persistentDataPath,
      String dataPath,
      int platform,
      boolean isEditor,
      String activityClass,
      String activityMember,
      String activitySignature);

  public static native void destroy(long module);

  /** Lets the time since the last frame pass, and runs one frame. A paused module runs none. */
  public static native void runFrame(long module, double elapsedSeconds);

  /**
   * Hands the module one envelope of JSON, or one fragment of a longer one; it is delivered on a
   * later frame. Any thread. Text that is no envelope throws IllegalArgumentException.
   */
  public static native void sendMessage(long module, String message);

  /** A finger, in screen pixels from the top left corner with y down. */
  public static native void touch(long module, int finger, int phase, float x, float y);

  public static native void pause(long module);

  public static native void resume(long module);

  /** The surface in pixels, and its density; a dpi of 0 keeps the one it had. */
  public static native void setScreen(long module, int width, int height, float dpi);
}
