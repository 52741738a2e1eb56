/* A small host of the C interface: it makes the module twice, describes a phone with a screen,
 * a camera and a gallery, hands it messages, and drives a few frames of it. It exits with 0 when
 * every call went as a host would expect. */
#include <miravo.h>
#include <stdio.h>
#include <stdlib.h>

static int failures = 0;

static void check(int holds, const char* what) {
  if (!holds) {
    fprintf(stderr, "c-host: %s\n", what);
    ++failures;
  }
}

static void on_log(void* user, miravo_log_level level, const char* message) {
  (void)user;
  if (level >= MIRAVO_LOG_WARNING) fprintf(stderr, "miravo: %s\n", message);
}

/* What the module sends: envelopes of JSON, and the scenes it loads. A real host would act on
 * them; this one shows them. */
static void on_message(void* user, const char* message) {
  (void)user;
  printf("c-host: the module sent %s\n", message);
}

static void on_scene_loaded(void* user, const char* name, int build_index, int is_loaded,
                            int is_valid) {
  (void)user;
  printf("c-host: the module loaded %s (%d, %d, %d)\n", name, build_index, is_loaded, is_valid);
}

static int is_internet_reachable(void* user) {
  (void)user;
  return 1;
}

static miravo_gallery_permission gallery_permission(void* user, miravo_media_kind kind) {
  (void)user;
  (void)kind;
  return MIRAVO_GALLERY_GRANTED;
}

/* One visit: a screen, a camera frame, a tap, a pause, and frames around them. */
static void visit(const miravo_config* config) {
  miravo_module* module = NULL;
  check(miravo_create(config, &module) == MIRAVO_OK, "the module could not be made");
  if (!module) return;

  check(miravo_set_screen(module, 540, 1170, 440) == MIRAVO_OK, "the screen was refused");
  static uint8_t pixels[64 * 48 * 3];
  for (size_t i = 0; i < sizeof pixels; ++i) pixels[i] = (uint8_t)i;
  const miravo_camera_frame frame = {pixels, 64,    48,    0,     MIRAVO_PIXELS_RGB8,
                                     60.0f,  60.0f, 32.0f, 24.0f, 0.5};
  check(miravo_put_camera_frame(module, &frame) == MIRAVO_OK, "the camera frame was refused");

  /* The app's language, whole, and the world in two fragments, the second first. */
  check(miravo_send_message(module,
                            "{\"action\":\"SetAppLanguage\",\"value\":\"zh-HK\","
                            "\"messageId\":\"1\",\"index\":0,\"total\":0}") == MIRAVO_OK,
        "a message was refused");
  check(miravo_send_message(module,
                            "{\"action\":\"SetArWorld\",\"value\":\"公園\","
                            "\"messageId\":\"2\",\"index\":1,\"total\":2}") == MIRAVO_OK,
        "a fragment was refused");
  check(miravo_send_message(module,
                            "{\"action\":\"SetArWorld\",\"value\":\"海洋\","
                            "\"messageId\":\"2\",\"index\":0,\"total\":2}") == MIRAVO_OK,
        "a fragment was refused");

  check(miravo_touch(module, 0, MIRAVO_TOUCH_BEGAN, 270, 585) == MIRAVO_OK, "the touch failed");
  for (int i = 0; i < 10; ++i) {
    check(miravo_run_frame(module, 1.0 / 60) == MIRAVO_OK, "a frame failed");
  }
  check(miravo_touch(module, 0, MIRAVO_TOUCH_ENDED, 270, 585) == MIRAVO_OK, "the touch failed");
  check(miravo_pause(module) == MIRAVO_OK, "the pause failed");
  check(miravo_run_frame(module, 1.0 / 60) == MIRAVO_OK, "a paused frame failed");
  check(miravo_resume(module) == MIRAVO_OK, "the resume failed");
  check(miravo_run_frame(module, 1.0 / 60) == MIRAVO_OK, "a frame failed");

  /* A wrong call is refused with a code, and the module goes on. */
  check(miravo_touch(module, 0, 42, 0, 0) == MIRAVO_INVALID_ARGUMENT, "a wrong phase went in");
  check(miravo_send_message(module, "SetArWorld") == MIRAVO_INVALID_ARGUMENT,
        "what is no envelope went in");
  miravo_module* second = NULL;
  check(miravo_create(config, &second) == MIRAVO_INVALID_STATE, "a second module was made");
  check(miravo_answer_gallery_save(module, 7, 1, "x") == MIRAVO_INVALID_ARGUMENT,
        "an answer to no request went in");

  check(miravo_destroy(module) == MIRAVO_OK, "the module could not be ended");
}

/* Arguments: the module's own files (its resources folder, with the build settings), and a
 * writable folder for what it keeps. */
int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s RESOURCES DATA\n", argv[0]);
    return EXIT_FAILURE;
  }
  miravo_config config = {0};
  config.data_path = argv[1];
  config.persistent_data_path = argv[2];
  config.platform = MIRAVO_PLATFORM_IOS;
  config.on_log = on_log;
  config.on_message = on_message;
  config.on_scene_loaded = on_scene_loaded;
  config.device.is_internet_reachable = is_internet_reachable;
  config.device.gallery_permission = gallery_permission;

  visit(&config);
  visit(&config);
  printf("c-host: %s\n", failures == 0 ? "every call went as expected" : "some calls failed");
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
