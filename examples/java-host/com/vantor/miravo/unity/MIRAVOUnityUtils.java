package com.vantor.miravo.unity;

import java.util.ArrayList;
import java.util.List;

/** What the module tells its host: envelopes of JSON, and the scenes it has loaded. */
public final class MIRAVOUnityUtils {
  private static final List<String> messages = new ArrayList<>();
  private static final List<String> scenes = new ArrayList<>();

  private MIRAVOUnityUtils() {}

  public static synchronized void onUnityMessage(String message) {
    messages.add(message);
  }

  public static synchronized void onUnitySceneLoaded(
      String name, int buildIndex, boolean isLoaded, boolean isValid) {
    scenes.add(name + " " + buildIndex + " " + isLoaded + " " + isValid);
  }

  /** What the module has sent since the last call. */
  public static synchronized List<String> takeMessages() {
    final List<String> taken = new ArrayList<>(messages);
    messages.clear();
    return taken;
  }

  public static synchronized List<String> takeScenes() {
    final List<String> taken = new ArrayList<>(scenes);
    scenes.clear();
    return taken;
  }
}
