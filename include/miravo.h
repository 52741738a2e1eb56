/*
 * Miravo: the AR module of the park's app, for a host that embeds it.
 *
 * The host owns the window and the main thread. It creates the module, hands it what the visitor
 * and the phone do, and runs its frames; the module talks back through the callbacks and hooks of
 * its configuration, always on the main thread and always from inside one of the calls below.
 *
 * Threads: every function is for the host's main thread, the one that created the module, except
 * `miravo_send_message` and `miravo_put_camera_frame`, which any thread may call; on another
 * thread the others give `MIRAVO_INVALID_STATE` and do nothing. No call may overlap
 * `miravo_destroy`. A callback or hook may call the module again, but not run a frame or destroy
 * it: those give `MIRAVO_INVALID_STATE` there.
 *
 * Texts are UTF-8 and end with a zero byte. A text or picture that the module hands to a callback
 * or hook is good only until that returns.
 *
 * Enumerations are plain integers, so that a value that the module does not know is an error
 * that it reports, and never undefined behaviour.
 *
 * Errors: no call throws or aborts. One that fails returns an error code and writes why to the
 * log (see `on_log`).
 *
 * Lifetime: there is at most one module at a time. After `miravo_destroy` the host may create
 * another, which starts afresh.
 *
 * Messages: the module and its host speak in envelopes, one JSON object each, with the keys
 * "action", "value", "messageId", "index" and "total" in this order. The host hands them in with
 * `miravo_send_message`; the module sends its own to `on_message`, and tells `on_scene_loaded` of
 * every scene it loads. A long value may come in fragments: envelopes of one "messageId", each
 * with its "index" from 0 and the group's "total", in any order; a whole message has a "total"
 * of 0. The module joins a group's values in index order once all have come, and delivers what
 * is complete on its main thread, in a later frame, in the order it was completed.
 *
 * Which host the module talks to is a build setting, read once by `miravo_create` from the file
 * "Settings.json" in `data_path`, which the module's resources ship and without which it is not
 * created. `{"ProjectSymbols": {"EXPORT_NATIVE": true}}` makes it talk to this host. With the
 * switch off it talks to its own emulation of a host, which answers its requests with canned
 * data; `on_message` and `on_scene_loaded` then hear nothing, and what the host sends still
 * arrives.
 */
#ifndef MIRAVO_H
#define MIRAVO_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define MIRAVO_API __attribute__((visibility("default")))
#else
#define MIRAVO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/** One created module. */
typedef struct miravo_module miravo_module;

typedef int32_t miravo_result;
enum {
  MIRAVO_OK = 0,
  /** A null, malformed or unknown argument. */
  MIRAVO_INVALID_ARGUMENT = 1,
  /** Not now: a module already exists, or the call came from another thread than the main one,
   * or from inside one of the module's callbacks. */
  MIRAVO_INVALID_STATE = 2,
  /** The module failed; the log says why. */
  MIRAVO_FAILED = 3,
};

typedef int32_t miravo_platform;
enum {
  /** A desktop that plays neither phone. */
  MIRAVO_PLATFORM_NONE = 0,
  MIRAVO_PLATFORM_ANDROID = 1,
  MIRAVO_PLATFORM_IOS = 2,
};

typedef int32_t miravo_log_level;
enum {
  MIRAVO_LOG_INFO = 0,
  MIRAVO_LOG_WARNING = 1,
  MIRAVO_LOG_ERROR = 2,
  MIRAVO_LOG_EXCEPTION = 3,
};

typedef int32_t miravo_touch_phase;
enum {
  MIRAVO_TOUCH_BEGAN = 0,
  MIRAVO_TOUCH_MOVED = 1,
  MIRAVO_TOUCH_STATIONARY = 2,
  MIRAVO_TOUCH_ENDED = 3,
  MIRAVO_TOUCH_CANCELED = 4,
};

typedef int32_t miravo_ios_permission;
enum {
  MIRAVO_IOS_CAMERA = 0,
  MIRAVO_IOS_MICROPHONE = 1,
  MIRAVO_IOS_LOCATION_WHEN_IN_USE = 2,
  MIRAVO_IOS_SPEECH_RECOGNITION = 3,
};

typedef int32_t miravo_ios_permission_status;
enum {
  MIRAVO_IOS_STATUS_UNKNOWN = 0,
  MIRAVO_IOS_STATUS_AUTHORIZED = 1,
  MIRAVO_IOS_STATUS_DENIED = 2,
  MIRAVO_IOS_STATUS_RESTRICTED = 3,
  MIRAVO_IOS_STATUS_AUTHORIZED_FULL_ACCURACY = 4,
  MIRAVO_IOS_STATUS_AUTHORIZED_REDUCED_ACCURACY = 5,
  MIRAVO_IOS_STATUS_UNKNOWN_PERMISSION = 6,
};

typedef int32_t miravo_media_kind;
enum {
  MIRAVO_MEDIA_IMAGE = 0,
  MIRAVO_MEDIA_VIDEO = 1,
};

/** The gallery's own write permission for one kind of media. */
typedef int32_t miravo_gallery_permission;
enum {
  MIRAVO_GALLERY_GRANTED = 0,
  /** And the system will not ask again. */
  MIRAVO_GALLERY_DENIED = 1,
  /** Not decided yet, or the visitor dismissed the dialog without deciding. */
  MIRAVO_GALLERY_SHOULD_ASK = 2,
};

typedef int32_t miravo_share_result;
enum {
  /** The sheet could not tell what the visitor did. */
  MIRAVO_SHARE_UNKNOWN = 0,
  MIRAVO_SHARE_SHARED = 1,
  MIRAVO_SHARE_NOT_SHARED = 2,
};

typedef int32_t miravo_pixel_format;
enum {
  MIRAVO_PIXELS_GRAY8 = 0,
  MIRAVO_PIXELS_RGB8 = 1,
  MIRAVO_PIXELS_RGBA8 = 2,
};

/** A picture that the module hands to the host. */
typedef struct miravo_image {
  /** RGBA, 8 bits a channel, straight alpha, rows from the top down, `width * 4` bytes each. */
  const uint8_t* pixels;
  int width;
  int height;
  /** The same picture as a PNG file, when the file's name asks for one; else null. */
  const uint8_t* png;
  size_t png_size;
} miravo_image;

/** One item of a share sheet: an existing file, or a picture to be shared as a file. */
typedef struct miravo_share_item {
  /** The existing file, or null for a picture. */
  const char* path;
  /** The picture's file name, such as "photo.png"; null for a file. */
  const char* name;
  const miravo_image* image;
} miravo_share_item;

/**
 * The services of the phone, as the host supplies them. Each group is there when any of its
 * hooks is set; the module then treats a missing hook of that group as a service the phone
 * lacks. A group with no hooks at all is a service that this phone does not have.
 *
 * A request that carries a `request` number is answered later, and exactly once, by the
 * `miravo_answer_*` call that its comment names, with that number. The host may answer from inside
 * the hook; the module hears the answer in a later frame either way.
 */
typedef struct miravo_device_hooks {
  /* System services. */
  int (*is_internet_reachable)(void* user);
  int (*is_location_service_enabled)(void* user);
  /** Hands the URL to the browser or to the app registered for it. */
  void (*open_url)(void* user, const char* url);

  /* iOS runtime permissions. */
  miravo_ios_permission_status (*ios_permission_status)(void* user,
                                                        miravo_ios_permission permission);
  /** Answered with `miravo_answer_ios_permission`. */
  void (*ios_request_permission)(void* user, miravo_ios_permission permission);
  void (*ios_open_settings)(void* user);

  /* The gallery. */
  miravo_gallery_permission (*gallery_permission)(void* user, miravo_media_kind kind);
  /** Answered with `miravo_answer_gallery_permission`. */
  void (*gallery_request_permission)(void* user, uint64_t request, miravo_media_kind kind);
  /** Saves a picture into an album. Answered with `miravo_answer_gallery_save`. */
  void (*gallery_save_image)(void* user, uint64_t request, const char* album, const char* file_name,
                             const miravo_image* image);
  /** Copies an existing video file into an album; the file stays where it is. Answered with
   * `miravo_answer_gallery_save`. */
  void (*gallery_save_video)(void* user, uint64_t request, const char* album, const char* file_name,
                             const char* path);

  /* The share sheet. Answered with `miravo_answer_share`. */
  void (*share)(void* user, uint64_t request, const miravo_share_item* items, size_t count);
} miravo_device_hooks;

typedef struct miravo_config {
  /** The app's private, writable folder that survives restarts. Required. */
  const char* persistent_data_path;
  /** The app's own read-only folder, which holds the module's resources and its build settings.
   * Required. */
  const char* data_path;
  miravo_platform platform;
  /** Non-zero for a run inside the authoring tools, with no real phone behind it. */
  int is_editor;

  /** Handed to every callback and hook. */
  void* user;
  /** One envelope of JSON for the host, whole: the module does not split what it sends. */
  void (*on_message)(void* user, const char* message);
  /** A scene has finished loading; `build_index` is -1 for a scene that is not listed. */
  void (*on_scene_loaded)(void* user, const char* name, int build_index, int is_loaded,
                          int is_valid);
  /** One entry of the log, on the thread that wrote it. Null writes the log to standard error. */
  void (*on_log)(void* user, miravo_log_level level, const char* message);

  miravo_device_hooks device;
} miravo_config;

/** One picture of the phone's camera. */
typedef struct miravo_camera_frame {
  const uint8_t* pixels;
  int width;
  int height;
  /** Bytes from one row to the next, rows from the top down; 0 when there is no gap. */
  int stride;
  miravo_pixel_format format;
  /** The pinhole model, in this frame's pixels from its top left corner. */
  float fx;
  float fy;
  float cx;
  float cy;
  /** The camera's own clock, in seconds. */
  double timestamp;
} miravo_camera_frame;

/** Creates the module; `*module` is null unless it returns `MIRAVO_OK`. The configuration is
 * copied. */
MIRAVO_API miravo_result miravo_create(const miravo_config* config, miravo_module** module);
/** Ends the module and frees everything it holds. Not from inside one of its callbacks. */
MIRAVO_API miravo_result miravo_destroy(miravo_module* module);

/** Lets the time since the last frame pass, and runs one frame. A paused module runs none. */
MIRAVO_API miravo_result miravo_run_frame(miravo_module* module, double elapsed_seconds);

/** Hands the module one envelope of JSON, such as
 * {"action":"SetAppLanguage","value":"zh-HK","messageId":"1","index":0,"total":0}, or one
 * fragment of a longer one. The text is copied. Text that is no envelope, or a fragment whose
 * index lies outside its group, gives `MIRAVO_INVALID_ARGUMENT` and changes nothing. Any thread. */
MIRAVO_API miravo_result miravo_send_message(miravo_module* module, const char* message);

/** A finger, in the screen's pixels from the top left corner with y down, as phones report them.
 * `finger` tells the fingers apart while they are down. */
MIRAVO_API miravo_result miravo_touch(miravo_module* module, int finger, miravo_touch_phase phase,
                                      float x, float y);

/** The app goes to the background, and comes back. */
MIRAVO_API miravo_result miravo_pause(miravo_module* module);
MIRAVO_API miravo_result miravo_resume(miravo_module* module);

/** The surface that the module is shown on, in pixels, and its density; a `dpi` of 0 keeps the
 * one it had. */
MIRAVO_API miravo_result miravo_set_screen(miravo_module* module, int width, int height, float dpi);

/** The latest picture of the camera; the pixels are copied. Any thread. */
MIRAVO_API miravo_result miravo_put_camera_frame(miravo_module* module,
                                                 const miravo_camera_frame* frame);

/* Answers to the hooks' requests. */

MIRAVO_API miravo_result miravo_answer_ios_permission(miravo_module* module,
                                                      miravo_ios_permission permission,
                                                      int granted);
MIRAVO_API miravo_result miravo_answer_gallery_permission(miravo_module* module, uint64_t request,
                                                          miravo_gallery_permission permission);
/** `saved` non-zero: `text` is the saved file's path. Zero: `text` says why it was not. */
MIRAVO_API miravo_result miravo_answer_gallery_save(miravo_module* module, uint64_t request,
                                                    int saved, const char* text);
/** `app` is the app that received the items, or null. */
MIRAVO_API miravo_result miravo_answer_share(miravo_module* module, uint64_t request,
                                             miravo_share_result result, const char* app);

#ifdef __cplusplus
}
#endif

#endif /* MIRAVO_H */
