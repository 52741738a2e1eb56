#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/base/Math.h"
#include "platform/core/lifetime/Ref.h"
#include "platform/core/loop/AppWide.h"
#include "platform/core/tasks/Task.h"
#include "platform/tracking/session/ITargetTracker.h"

namespace miravo {

class Camera;
class TargetObserver;
class TrackingCamera;

enum class FocusMode {
  /// Refocuses by itself as the picture changes.
  ContinuousAuto,
  /// Focuses once on the region of interest, then holds.
  TriggerAuto,
  Fixed,
  Infinity,
  Macro,
};

/// Where the camera should look hardest, in screen pixels: a square of `extent` times the
/// screen's shorter side, about `center`.
struct RegionOfInterest {
  Vec2 center{0};
  float extent = 0;

  bool operator==(const RegionOfInterest&) const = default;
};

/// What the phone's camera can do, as its driver reports it.
struct CameraCapabilities {
  bool focusRegions = true;
  std::vector<FocusMode> focusModes{FocusMode::ContinuousAuto, FocusMode::TriggerAuto,
                                    FocusMode::Fixed, FocusMode::Infinity};
};

/// Tracks where the phone has moved since it was reset. Resetting it starts every target afresh:
/// an observer that had its target finds it anew, with its found event.
class DevicePoseTracker {
 public:
  /// While the session runs.
  bool IsActive() const;
  bool isEnabled = true;
  void Reset();

 private:
  friend class TrackingSession;
  explicit DevicePoseTracker(class TrackingSession& session) : _session(session) {}
  class TrackingSession& _session;
};

/// The tracking layer as a whole, for the run: `AppWide<TrackingSession>()`.
///
/// It is initialised once and then runs while a `TrackingCamera` is enabled and frames arrive in
/// the phone's `CameraFrames`. Each frame it takes the newest camera picture and gives it to the
/// observers whose objects are active: a target not yet found is searched for on a worker, and the
/// result is applied a fixed number of frames after the picture was taken, so that a run at fixed
/// steps is repeatable; a found target is followed frame to frame in the frame loop. Main thread
/// only.
///
/// A camera that shows nothing loses every target and does nothing else: no error, and the session
/// runs on and searches again once the pictures are good. That is a camera that stops delivering,
/// one whose pictures stay the same bytes (a frozen camera, since a real sensor's noise changes
/// every frame), and a black or blank picture, such as a covered lens or a white wall.
class TrackingSession {
 public:
  /// The frames from a picture to its detection's result.
  static constexpr int kDetectionFrames = 2;
  /// With no new picture for this long, every target is lost.
  static constexpr Seconds kCameraTimeout{0.5};
  /// With pictures that stay the same bytes for this long, every target is lost.
  static constexpr Seconds kFrozenTime{1};
  /// A picture darker than this on average, of 255, is black.
  static constexpr double kBlackLevel = 8;
  /// A picture whose brightness varies less than this, as a standard deviation of 255, is blank.
  static constexpr double kBlankSpread = 3;

  TrackingSession();
  ~TrackingSession();
  TrackingSession(const TrackingSession&) = delete;
  TrackingSession& operator=(const TrackingSession&) = delete;

  /// The tracker for each kind of target; whoever composes the application chooses them.
  void UseTracker(TargetKind kind, TrackerLoader loader);
  bool HasTracker(TargetKind kind) const;

  /// The session reports itself initialised from the next frame on; the camera's pictures are
  /// waited for only once it runs. Again does nothing.
  void Initialize();
  bool IsInitialized() const { return _state >= State::Initialized; }
  /// A tracking camera is enabled and has had a picture since.
  bool IsRunning() const;

  /// A new active object named after the target, with an observer of it. Loading the dataset runs
  /// on a worker; its `DatasetError`, or a kind with no tracker, fails the task. An area target
  /// that asks for device positions from outside fails it with `NotSupportedError`: the area
  /// tracker finds the device's position itself.
  Task<Ref<TargetObserver>> CreateObserver(TargetKind kind, std::filesystem::path dataset,
                                           std::string targetName,
                                           bool requiresExternalPositions = false);
  /// Loads the tracker of a target without an observer, on a worker.
  Task<std::shared_ptr<ITargetTracker>> LoadTracker(TargetKind kind, std::filesystem::path dataset,
                                                    std::string targetName);

  DevicePoseTracker& DevicePose() { return _devicePose; }

  CameraCapabilities capabilities;
  /// Where an observer's relative `dataset` is found; whoever composes the scene sets it.
  std::filesystem::path datasetFolder;
  /// False for a mode that the camera lacks.
  bool SetFocusMode(FocusMode mode);
  FocusMode GetFocusMode() const { return _focusMode; }
  /// False when the camera cannot focus on regions, or the region lies off the screen.
  bool SetRegionOfInterest(const RegionOfInterest& region);
  /// The middle of the picture.
  void SetDefaultRegionOfInterest();
  const RegionOfInterest& GetRegionOfInterest() const { return _region; }

  /// Switches the torch of the back camera through the phone's camera service. False, with a
  /// warning, when the phone has none that it can drive.
  bool SetTorch(bool isOn);
  bool IsTorchOn() const { return _isTorchOn; }

  /// Whether `GetCameraImage` offers a format; grey and RGB are offered from the start. Always
  /// true, since every format can be converted to.
  bool SetFrameFormat(tracking::ImagePixelFormat format, bool isEnabled);
  /// The latest picture in a format that is offered, converted once per picture. None while the
  /// session does not run, and for a format not offered.
  std::shared_ptr<const tracking::CameraImage> GetCameraImage(tracking::ImagePixelFormat format);

  /// The enabled tracking camera, if there is one.
  Ref<TrackingCamera> CurrentCamera() const;

 private:
  friend class DevicePoseTracker;
  friend class TargetObserver;
  friend class TrackingCamera;

  enum class State { Off, Initializing, Initialized };

 public:
  /// What the session keeps of its camera and observers.
  struct Live;

 private:
  static Task<std::shared_ptr<ITargetTracker>> LoadWith(TrackerLoader loader, TargetKind kind,
                                                        std::filesystem::path dataset,
                                                        std::string targetName);
  static Task<Ref<TargetObserver>> MakeObserver(Task<std::shared_ptr<ITargetTracker>> loading,
                                                TargetKind kind, std::filesystem::path dataset,
                                                std::string targetName);
  void Start(TrackingCamera& camera);
  void Stop(TrackingCamera& camera);
  void Observe(TargetObserver& observer);
  void Forget(TargetObserver& observer);
  /// Every observer back to no pose, without events, and the detections under way dropped.
  void ResetTargets();
  /// One frame's tracking: runs at the start of each frame while a camera is enabled.
  void Step();
  /// Every observer to no pose, with its lost event, and back to searching once pictures are good.
  void LoseTargets();

  State _state = State::Off;
  std::array<TrackerLoader, 4> _loaders;
  DevicePoseTracker _devicePose{*this};
  FocusMode _focusMode = FocusMode::ContinuousAuto;
  RegionOfInterest _region;
  bool _isTorchOn = false;
  std::array<bool, tracking::kImagePixelFormatCount> _offeredFormats{true, true};

  std::unique_ptr<Live> _live;
};

}  // namespace miravo
