#pragma once

#include <memory>

#include "platform/core/loop/Application.h"
#include "platform/core/tasks/Event.h"
#include "platform/tracking/camera/ICameraSource.h"
#include "player/Options.h"
#include "player/camera/Park.h"
#include "player/display/Display.h"
#include "player/host/ContentServer.h"
#include "player/host/HostPart.h"

namespace miravo {

/// The host: it owns the display and the application, and drives the frames. Unless it is told to
/// show a scene, it starts the module and plays the host app's part around it.
class Player {
 public:
  /// Throws when there is no usable display, or the module or the scene cannot be loaded.
  explicit Player(const Options& options, LogSink logSink = {});
  ~Player();

  /// Says to the module what a host would: one envelope of JSON. It arrives in a later frame.
  /// Throws what the module's receiver throws for text that is no envelope.
  void SendHostMessage(std::string_view message);

  /// Lets one frame's time pass. As on a phone, a paused application runs no frame in it.
  /// False once the person has closed the window.
  bool RunFrame();

  /// Where the module finds the content server: `--cdn`, or the player's own server on loopback.
  /// Empty when there is neither.
  const std::string& CdnEndpoint() const { return _cdnEndpoint; }

  /// The sum of the frames' times, paused ones included.
  Seconds Elapsed() const { return _elapsed; }

  /// The host app's part; none while the player shows a scene of its own.
  HostPart* Host() const { return _host.Get(); }
  /// The player's own content server; none when `--cdn` names another.
  ContentServer* Server() const { return _contentServer.get(); }

  /// The park that the phone's camera looks into; none when `--camera` names another source, or
  /// the player shows a scene of its own.
  miravo::Park* Park() const { return _park.get(); }

 private:
  void ServeContent(const Options& options);
  void StartCamera(const Options& options);

  // In this order, so that the GL context outlives everything that is drawn with it.
  std::unique_ptr<Display> _display;
  Application _application;
  /// Serves the content tree, when no server was named.
  std::unique_ptr<ContentServer> _contentServer;
  std::string _cdnEndpoint;
  /// One of the two, which puts its pictures into the phone's camera frames.
  std::unique_ptr<miravo::Park> _park;
  std::unique_ptr<tracking::ICameraSource> _camera;
  Ref<HostPart> _host;
  Seconds _elapsed{};
};

}  // namespace miravo
