#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "embed/HostHooks.h"
#include "hostbridge/messaging/NativeMessageInbox.h"
#include "miravo.h"
#include "platform/core/loop/Application.h"
#include "platform/device/CameraFrames.h"
#include "platform/widgets/input/Input.h"

namespace miravo {

/// Marks, on the calling thread, one call of the host's into the module for as long as it lives.
/// A callback of the module that calls in again is nested inside the call that runs it.
class HostCall {
 public:
  HostCall() noexcept { ++_depth; }
  ~HostCall() { --_depth; }
  HostCall(const HostCall&) = delete;
  HostCall& operator=(const HostCall&) = delete;

  /// Whether the current call came from inside another, through one of the module's callbacks.
  static bool IsNested() noexcept { return _depth > 1; }

 private:
  static inline thread_local int _depth = 0;
};

/// The module as a host embeds it: one application, the phone that the host describes, and the
/// frames that the host drives. Its methods are for the host's main thread, except where they say.
class EmbeddedModule {
 public:
  /// Makes the Java bridge, if the host is reached through Java, once the application is there.
  using JavaFactory = std::function<Ref<IJavaBridge>()>;

  /// Copies what `config` points at. Throws `InvalidOperationError` while another module runs,
  /// and `ArgumentError` for a configuration that lacks what it must have.
  explicit EmbeddedModule(const miravo_config& config, const JavaFactory& makeJava = {});
  EmbeddedModule(const EmbeddedModule&) = delete;
  EmbeddedModule& operator=(const EmbeddedModule&) = delete;
  ~EmbeddedModule();

  /// Throws `InvalidOperationError` where the module cannot end now: on another thread than the
  /// main one, or inside one of its frames or callbacks.
  void CheckCanEnd() const;

  void RunFrame(Seconds elapsed);
  /// `topDown` is in screen pixels with y down.
  void Touch(int finger, TouchPhase phase, Vec2 topDown);
  void SetPaused(bool isPaused);
  void SetScreen(int width, int height, float dpi);

  /// Hands in one envelope of the host, to be delivered on a later frame. Any thread. Throws
  /// `ArgumentError` for text that is no envelope, or a fragment that does not fit its group.
  void SendMessage(std::string_view message);

  /// Any thread.
  CameraFrames& Camera() { return *_camera; }

  HookedIosPermissions& IosPermissions() const { return Require(_hooks->iosPermissions); }
  HookedGallery& Gallery() const { return Require(_hooks->gallery); }
  HookedShareSheet& ShareSheet() const { return Require(_hooks->shareSheet); }

 private:
  void CheckMainThread() const;

  template <class T>
  T& Require(const Ref<T>& hooked) const {
    CheckMainThread();
    if (T* const found = hooked.Get()) return *found;
    throw InvalidOperationError("The host supplied no hooks for the " + TypeName<T>() + ".");
  }

  const std::thread::id _mainThread = std::this_thread::get_id();
  /// Also owns the texts that `_config` points at.
  std::string _persistentDataPath;
  std::string _dataPath;
  miravo_config _config;

  std::optional<Application> _application;
  std::optional<HostHooks> _hooks;
  CameraFrames* _camera = nullptr;
  /// Taken on the main thread, so that other threads never look the receiver up.
  std::shared_ptr<NativeMessageInbox> _inbox;
};

}  // namespace miravo

/// The handle of the C interface.
struct miravo_module {
  explicit miravo_module(const miravo_config& config,
                         const miravo::EmbeddedModule::JavaFactory& java = {})
      : module(config, java) {}

  miravo::EmbeddedModule module;
};
