// The C interface: each entry turns what it is given into the module's types, and what the module
// throws into a result code and an entry of the log.

#include <cstring>

#include "embed/EmbeddedModule.h"
#include "miravo.h"

namespace miravo {
namespace {

/// Runs `action` and says how it went; nothing that it throws leaves.
template <class Action>
miravo_result Guarded(Action&& action) noexcept {
  // Counted before the try block and released after the handlers, so a hook or log callback run
  // from here that calls in again has a depth of 2 and is seen as nested.
  const HostCall call;
  try {
    std::forward<Action>(action)();
    return MIRAVO_OK;
  } catch (const ArgumentError& error) {
    Log::Error(error.what());
    return MIRAVO_INVALID_ARGUMENT;
  } catch (const InvalidOperationError& error) {
    Log::Error(error.what());
    return MIRAVO_INVALID_STATE;
  } catch (...) {
    // The exception has to be fetched while this handler is still active, as
    // std::current_exception() gives null once it has ended.
    LogFailureOf([] { Log::Exception(std::current_exception()); });
    return MIRAVO_FAILED;
  }
}

template <class Action>
miravo_result WithModule(miravo_module* module, Action&& action) noexcept {
  // Tested ahead of Guarded because the lambda below dereferences the handle.
  if (!module) {
    Log::Error("A call to the module was given no module.");
    return MIRAVO_INVALID_ARGUMENT;
  }
  return Guarded([&] { std::forward<Action>(action)(module->module); });
}

/// An enumerator of a C enumeration, checked against its range.
template <class To>
To Checked(int32_t value, int32_t last, std::string_view what) {
  // `last` is itself allowed: with a last of 2, the values 0 to 2 pass, and -1 and 3 throw. The
  // cast keeps the number, so the C enumeration and `To` must number their enumerators alike.
  if (value < 0 || value > last) throw ArgumentError("Unknown " + std::string(what) + ".");
  return static_cast<To>(value);
}

}  // namespace
}  // namespace miravo

using namespace miravo;  // NOLINT(google-build-using-namespace): the entries stand outside it

extern "C" {

MIRAVO_API miravo_result miravo_create(const miravo_config* config, miravo_module** module) {
  // Cleared before any check, so that the caller finds null after every failure, a missing
  // configuration included.
  if (module) *module = nullptr;
  if (!config || !module) {
    Log::Error("miravo_create needs a configuration and a place for the module.");
    return MIRAVO_INVALID_ARGUMENT;
  }
  // When the constructor throws, `new` frees the memory and the assignment is never reached, so
  // the caller's null stays.
  return Guarded([&] { *module = new miravo_module(*config); });
}

MIRAVO_API miravo_result miravo_destroy(miravo_module* module) {
  // Nothing to destroy counts as success here, while the other entries refuse a null handle.
  if (!module) return MIRAVO_OK;
  return Guarded([&] {
    // Asked before the delete because a refusal has to come as an exception while the module is
    // still whole. After a refusal the handle stays valid, and the host still has to destroy it
    // later.
    module->module.CheckCanEnd();
    delete module;
  });
}

MIRAVO_API miravo_result miravo_run_frame(miravo_module* module, double elapsed_seconds) {
  return WithModule(module,
                    [&](EmbeddedModule& embedded) { embedded.RunFrame(Seconds(elapsed_seconds)); });
}

MIRAVO_API miravo_result miravo_send_message(miravo_module* module, const char* message) {
  return WithModule(module, [&](EmbeddedModule& embedded) {
    // Tested before the conversion to string_view, which would read through the pointer to find
    // the text's length.
    if (!message) throw ArgumentNullError("A message to the module needs its text.");
    embedded.SendMessage(message);
  });
}

MIRAVO_API miravo_result miravo_touch(miravo_module* module, int finger, miravo_touch_phase phase,
                                      float x, float y) {
  return WithModule(module, [&](EmbeddedModule& embedded) {
    embedded.Touch(finger, Checked<TouchPhase>(phase, MIRAVO_TOUCH_CANCELED, "touch phase"),
                   {x, y});
  });
}

MIRAVO_API miravo_result miravo_pause(miravo_module* module) {
  return WithModule(module, [](EmbeddedModule& embedded) { embedded.SetPaused(true); });
}

MIRAVO_API miravo_result miravo_resume(miravo_module* module) {
  return WithModule(module, [](EmbeddedModule& embedded) { embedded.SetPaused(false); });
}

MIRAVO_API miravo_result miravo_set_screen(miravo_module* module, int width, int height,
                                           float dpi) {
  return WithModule(module,
                    [&](EmbeddedModule& embedded) { embedded.SetScreen(width, height, dpi); });
}

MIRAVO_API miravo_result miravo_put_camera_frame(miravo_module* module,
                                                 const miravo_camera_frame* frame) {
  return WithModule(module, [&](EmbeddedModule& embedded) {
    if (!frame || !frame->pixels) throw ArgumentNullError("A camera frame needs its pixels.");
    const auto format = Checked<CameraPixelFormat>(frame->format, MIRAVO_PIXELS_RGBA8, "format");
    // `Checked` has let nothing above MIRAVO_PIXELS_RGBA8 through, so what is neither gray nor RGB
    // takes 4 bytes.
    const size_t bytesPerPixel = format == CameraPixelFormat::Gray8  ? 1
                                 : format == CameraPixelFormat::Rgb8 ? 3
                                                                     : 4;
    constexpr int kMostPixels = 8192;
    // The limits come before any multiplication: the largest frame, 8192 x 8192 x 4, is
    // 268,435,456 bytes, which fits even a 32-bit size_t, and no negative side is turned into a
    // huge unsigned one.
    if (frame->width <= 0 || frame->height <= 0 || frame->width > kMostPixels ||
        frame->height > kMostPixels) {
      throw ArgumentOutOfRangeError("A camera frame is from 1 to 8192 pixels on each side.");
    }
    const size_t rowBytes = frame->width * bytesPerPixel;
    // A stride of 0 means rows without padding. For 640 RGB pixels a row has 1920 bytes: stride 0
    // becomes 1920, 2048 leaves 128 bytes of padding, and 1900 is refused. The sign is tested on
    // the original value, since -1 as a size_t would pass for a very long row.
    const size_t stride = frame->stride == 0 ? rowBytes : static_cast<size_t>(frame->stride);
    if (frame->stride < 0 || stride < rowBytes) {
      throw ArgumentOutOfRangeError("A camera frame's rows cannot overlap.");
    }
    CameraFrame copy{.width = frame->width,
                     .height = frame->height,
                     .format = format,
                     .pixels = std::vector<uint8_t>(rowBytes * frame->height),
                     .intrinsics = {frame->fx, frame->fy, frame->cx, frame->cy},
                     .timestamp = frame->timestamp};
    // Packs the rows tightly: in the example with stride 2048, row 2 is read at byte 4096 and
    // written at 3840. The last row needs no padding behind it, and the host may reuse its buffer
    // once the call returns.
    for (int row = 0; row < frame->height; ++row) {
      std::memcpy(copy.pixels.data() + row * rowBytes, frame->pixels + row * stride, rowBytes);
    }
    embedded.Camera().Put(std::move(copy));
  });
}

MIRAVO_API miravo_result miravo_answer_ios_permission(miravo_module* module,
                                                      miravo_ios_permission permission,
                                                      int granted) {
  return WithModule(module, [&](EmbeddedModule& embedded) {
    // `IosPermissions()` is evaluated before the arguments, so a wrong thread or absent hooks are
    // reported ahead of an unknown permission.
    embedded.IosPermissions().Answer(
        Checked<IosPermission>(permission, MIRAVO_IOS_SPEECH_RECOGNITION, "iOS permission"),
        granted != 0);
  });
}

MIRAVO_API miravo_result miravo_answer_gallery_permission(miravo_module* module, uint64_t request,
                                                          miravo_gallery_permission permission) {
  return WithModule(module, [&](EmbeddedModule& embedded) {
    // An unknown permission throws before `AnswerPermission` takes the request out of its book, so
    // the host can still answer the same number properly.
    embedded.Gallery().AnswerPermission(
        request,
        Checked<GalleryPermission>(permission, MIRAVO_GALLERY_SHOULD_ASK, "gallery permission"));
  });
}

MIRAVO_API miravo_result miravo_answer_gallery_save(miravo_module* module, uint64_t request,
                                                    int saved, const char* text) {
  return WithModule(module, [&](EmbeddedModule& embedded) {
    // A std::string cannot be made from a null pointer, so a missing text is passed on as an empty
    // one.
    embedded.Gallery().AnswerSave(request, saved != 0, text ? text : "");
  });
}

MIRAVO_API miravo_result miravo_answer_share(miravo_module* module, uint64_t request,
                                             miravo_share_result result, const char* app) {
  return WithModule(module, [&](EmbeddedModule& embedded) {
    embedded.ShareSheet().Answer(
        request, Checked<ShareResult>(result, MIRAVO_SHARE_NOT_SHARED, "share result"),
        app ? app : "");
  });
}

}  // extern "C"
