/*
 * Runs target tracking for one camera at a time. Trackers are loaded on workers, and observers
 * that have one are listed while enabled. With each new picture `Step` moves the listed targets
 * through a cycle: a search on a worker, a lock on its result a fixed number of pictures later,
 * then following until the pose is gone. Observers hear of it after all trackers have been through
 * the picture. The lists and pictures are kept in `Live`; a `Search` is what carries a result back
 * from a worker, under its mutex.
 */
#include "platform/tracking/session/TrackingSession.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/core/loop/Clock.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/core/loop/Workers.h"
#include "platform/device/CameraFrames.h"
#include "platform/device/Phone.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/tracking/session/TargetObserver.h"
#include "platform/tracking/session/TrackingCamera.h"

namespace miravo {

struct TrackingSession::Live {
  /// A detection on a worker. The frame that is due to apply it waits for it if need be, so that
  /// when a result arrives never changes what the session does.
  struct Search {
    // Kept with the search because `Lock` needs the very picture in which the pose was found, not
    // the current one.
    std::shared_ptr<const tracking::CameraFrame> picture;
    int64_t dueStep = 0;

    std::mutex mutex;
    std::condition_variable finished;
    // Set under the mutex together with the result; after that nothing writes to the search's
    // result again.
    bool isDone = false;
    std::optional<TargetPose> found;
    std::exception_ptr error;

    // Blocks until the worker is done, and throws here what the detection threw there. Empty means
    // that the target was not in the picture.
    std::optional<TargetPose> Wait() {
      WaitUntilDone();
      if (error) std::rethrow_exception(error);
      return found;
    }

    void WaitUntilDone() {
      std::unique_lock lock(mutex);
      // The condition also covers a result that came before the wait began, when no further
      // notification would follow.
      finished.wait(lock, [&] { return isDone; });
    }
  };

  // An entry is either following, or has a search, or has neither, in which case the next usable
  // picture starts a search.
  struct Observed {
    Ref<TargetObserver> observer;
    std::shared_ptr<ITargetTracker> tracker;
    bool isFollowing = false;
    std::shared_ptr<Search> search;
  };

  std::vector<Observed> observed;
  /// The latest search of each tracker. One that was dropped may still run, and the next waits
  /// for it on its worker: a tracker never searches two pictures at once.
  std::map<const ITargetTracker*, std::weak_ptr<Search>> searches;
  Ref<TrackingCamera> camera;
  std::shared_ptr<const tracking::CameraFrame> latest;
  uint64_t latestNumber = 0;
  /// The latest picture in each format that someone asked for.
  std::array<std::shared_ptr<const tracking::CameraImage>, tracking::kImagePixelFormatCount>
      converted;
  // Until the first picture arrives the session does not count as running, though it has a camera.
  bool hasPicture = false;
  /// Counts the steps since the session started.
  int64_t step = 0;
  double lastPictureTime = 0;
  /// When the picture last differed from the one before.
  double lastChangeTime = 0;

  /// Back to detecting, with any search under way dropped.
  static void Drop(Observed& entry) {
    // Lets go of the search without waiting. The worker holds its own reference and finishes, but
    // its result is never applied.
    entry.search.reset();
    entry.isFollowing = false;
    if (entry.tracker) entry.tracker->Reset();
  }

  Observed* Find(const TargetObserver& observer) {
    const auto found = std::ranges::find_if(
        observed, [&](const Observed& entry) { return entry.observer.Get() == &observer; });
    return found == observed.end() ? nullptr : &*found;
  }
};

namespace {

/// Fails, as a task, with what cannot be done.
Task<Ref<TargetObserver>> Refused(std::string message) {
  // The `co_return` below makes this a coroutine, so the exception ends up in the returned task
  // and not at the caller.
  if (!message.empty()) throw NotSupportedError(message);
  co_return nullptr;
}

size_t IndexOf(TargetKind kind) {
  const auto index = static_cast<size_t>(kind);
  // A negative value wraps round to a huge index, which the range test turns away as well.
  if (!IsMember(kind) || index >= 4) {
    throw ArgumentOutOfRangeError(Format("{0} is not a kind of target.", static_cast<int>(kind)));
  }
  return index;
}

constexpr auto kCharacteristics = "android/hardware/camera2/CameraCharacteristics";

/// Through Android's camera service, on the first camera that has a torch.
bool SwitchTorch(bool isOn) {
  IJavaBridge* const java = AppWide<Phone>().java.Get();
  if (!java) {
    Log::Warning(
        "The tracker drives the torch through Android's camera service; this phone has none.");
    return false;
  }
  try {
    const auto manager = JavaAs<JavaObject>(java->Call(java->CurrentActivity(), "getSystemService",
                                                       "(Ljava/lang/String;)Ljava/lang/Object;",
                                                       std::string("camera")));
    const auto available = JavaAs<JavaObject>(
        java->GetStaticField(kCharacteristics, "FLASH_INFO_AVAILABLE",
                             "Landroid/hardware/camera2/CameraCharacteristics$Key;"));
    const auto ids = JavaAs<std::vector<std::string>>(
        java->Call(manager, "getCameraIdList", "()[Ljava/lang/String;"));
    for (const std::string& id : ids) {
      const auto characteristics = JavaAs<JavaObject>(
          java->Call(manager, "getCameraCharacteristics",
                     "(Ljava/lang/String;)Landroid/hardware/camera2/CameraCharacteristics;", id));
      const auto hasTorch = java->Call(
          characteristics, "get",
          "(Landroid/hardware/camera2/CameraCharacteristics$Key;)Ljava/lang/Object;", available);
      // A camera may have no value for this key, so the answer must be an object before it is
      // unboxed.
      if (!std::holds_alternative<JavaObject>(hasTorch) ||
          !JavaAs<bool>(java->Call(std::get<JavaObject>(hasTorch), "booleanValue", "()Z"))) {
        continue;
      }
      java->Call(manager, "setTorchMode", "(Ljava/lang/String;Z)V", id, isOn);
      return true;
    }
    Log::Warning("No camera of this phone has a torch.");
  } catch (const Error&) {
    Log::Exception(std::current_exception());
  }
  return false;
}

/// Black or blank: a picture with nothing in it to track. It looks at a grid of some twenty
/// thousand pixels, enough to see a target of a few percent of the picture.
bool ShowsNothing(const tracking::CameraImage& image) {
  using tracking::ImagePixelFormat;
  // A 640x480 picture gives 480 / 120 = 4, hence 160 * 120 = 19200 samples; pictures under 120
  // pixels are read whole, as the step is at least 1.
  const int step = std::max(1, std::min(image.Width(), image.Height()) / 120);
  // NV21 begins with a full plane of brightness, one byte per pixel, so the colour plane behind it
  // is left out.
  const int channels = image.Format() == ImagePixelFormat::Nv21 ? 1 : BytesPerPixel(image.Format());
  double sum = 0;
  double squares = 0;
  int count = 0;
  for (int y = 0; y < image.Height(); y += step) {
    const uint8_t* const row = image.Row(y);
    for (int x = 0; x < image.Width(); x += step) {
      const uint8_t* const pixel = row + static_cast<ptrdiff_t>(x) * channels;
      const double luma =
          channels < 3 ? pixel[0] : 0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2];
      sum += luma;
      squares += luma * luma;
      ++count;
    }
  }
  const double mean = sum / count;
  // The standard deviation: samples half 100 and half 110 have a mean of 105 and give 11050 -
  // 11025 = 25, so a spread of 5. Rounding can push the difference just below zero, where the root
  // would be NaN.
  const double spread = std::sqrt(std::max(0.0, squares / count - mean * mean));
  // Either is enough: an evenly lit white wall is bright, but has no spread.
  return mean < TrackingSession::kBlackLevel || spread < TrackingSession::kBlankSpread;
}

/// The worker touches only the tracker's model, the picture and the searches' results. It begins
/// once the tracker's search before, if any, is done.
void Detect(std::shared_ptr<ITargetTracker> tracker,
            std::shared_ptr<TrackingSession::Live::Search> search,
            std::shared_ptr<TrackingSession::Live::Search> before) {
  // The closure shares ownership of the tracker and the search, so both outlast an entry that is
  // dropped meanwhile.
  RunOnWorker([tracker = std::move(tracker), search = std::move(search),
               before = std::move(before)]() mutable {
    if (before) {
      before->WaitUntilDone();
      // Releases the older search, and the picture it holds, before the detection starts.
      before.reset();
    }
    std::optional<TargetPose> found;
    std::exception_ptr error;
    // Whatever is thrown has to be caught: if `isDone` were never set, the waiting frame and the
    // tracker's next search would block for ever.
    try {
      found = tracker->Detect(*search->picture);
    } catch (...) {
      error = std::current_exception();
    }
    // Taken after the detection, so the lock is held for the handover alone.
    const std::lock_guard lock(search->mutex);
    search->found = found;
    search->error = error;
    search->isDone = true;
    search->finished.notify_all();
  }).Forget();
}

}  // namespace

bool DevicePoseTracker::IsActive() const { return _session.IsRunning(); }

void DevicePoseTracker::Reset() {
  if (isEnabled) _session.ResetTargets();
}

TrackingSession::TrackingSession() : _live(std::make_unique<Live>()) {}
TrackingSession::~TrackingSession() = default;

void TrackingSession::UseTracker(TargetKind kind, TrackerLoader loader) {
  _loaders[IndexOf(kind)] = std::move(loader);
}

// Answers false for a value that is no kind, where `UseTracker` throws.
bool TrackingSession::HasTracker(TargetKind kind) const {
  return IsMember(kind) && static_cast<size_t>(kind) < _loaders.size() &&
         _loaders[static_cast<size_t>(kind)] != nullptr;
}

void TrackingSession::Initialize() {
  if (_state != State::Off) return;
  _state = State::Initializing;
  // The state changes when the frame loop runs this, not within the call; until then `Step` does
  // nothing.
  AppWide<FrameLoop>().Post([this] { _state = State::Initialized; });
}

bool TrackingSession::IsRunning() const {
  return IsInitialized() && _live->camera && _live->hasPicture;
}

Ref<TrackingCamera> TrackingSession::CurrentCamera() const { return _live->camera; }

Task<std::shared_ptr<ITargetTracker>> TrackingSession::LoadTracker(TargetKind kind,
                                                                   std::filesystem::path dataset,
                                                                   std::string targetName) {
  // The loader is picked now and passed by value, so replacing it later does not affect a load
  // under way. A kind without one goes on as null and fails in the task.
  return LoadWith(HasTracker(kind) ? _loaders[static_cast<size_t>(kind)] : nullptr, kind,
                  std::move(dataset), std::move(targetName));
}

Task<std::shared_ptr<ITargetTracker>> TrackingSession::LoadWith(TrackerLoader loader,
                                                                TargetKind kind,
                                                                std::filesystem::path dataset,
                                                                std::string targetName) {
  if (!loader) {
    throw NotSupportedError(
        Format("No tracker follows targets of the kind {0}, such as \"{1}\" of {2}.",
               EnumName(kind), targetName, dataset.string()));
  }
  // The loader runs on a worker and must not rely on being on the frame loop's thread.
  co_return co_await RunOnWorker(
      [loader = std::move(loader), dataset = std::move(dataset),
       targetName = std::move(targetName)] { return loader(dataset, targetName); });
}

Task<Ref<TargetObserver>> TrackingSession::CreateObserver(TargetKind kind,
                                                          std::filesystem::path dataset,
                                                          std::string targetName,
                                                          bool requiresExternalPositions) {
  if (requiresExternalPositions && kind == TargetKind::Area) {
    return Refused("The area target " + targetName +
                   " asks for device positions from outside, which the area tracker does not "
                   "take: it finds the device's position itself.");
  }
  return MakeObserver(LoadTracker(kind, dataset, targetName), kind, dataset, targetName);
}

Task<Ref<TargetObserver>> TrackingSession::MakeObserver(
    Task<std::shared_ptr<ITargetTracker>> loading, TargetKind kind, std::filesystem::path dataset,
    std::string targetName) {
  // The object is made after the load, so a failed load leaves none in the scene.
  std::shared_ptr<ITargetTracker> tracker = co_await loading;
  const Ref<SceneObject> object = SceneObject::Create(targetName);
  co_return object->AddComponent<TargetObserver>([&](TargetObserver& observer) {
    observer.dataset = dataset.string();
    observer.targetName = targetName;
    observer.kind = kind;
    // With `dataset` filled in as well, a tracker already set is what keeps `OnWake` from loading
    // the dataset a second time.
    observer._tracker = std::move(tracker);
  });
}

bool TrackingSession::SetFocusMode(FocusMode mode) {
  if (std::ranges::find(capabilities.focusModes, mode) == capabilities.focusModes.end()) {
    return false;
  }
  _focusMode = mode;
  return true;
}

bool TrackingSession::SetRegionOfInterest(const RegionOfInterest& region) {
  const Vec2 screen = AppWide<Screen>().Size();
  // The centre is in screen pixels, edges included, and the extent runs from 0 to 1: on 1080x2400,
  // (540, 1200) with 0.5 passes, and with 1.5 does not. A refused region leaves the old one in
  // place.
  const bool isOnScreen = region.center.x >= 0 && region.center.y >= 0 &&
                          region.center.x <= screen.x && region.center.y <= screen.y &&
                          region.extent >= 0 && region.extent <= 1;
  if (!capabilities.focusRegions || !isOnScreen) return false;
  _region = region;
  return true;
}

void TrackingSession::SetDefaultRegionOfInterest() {
  _region = {.center = AppWide<Screen>().Size() / 2.0f, .extent = 1};
}

bool TrackingSession::SetTorch(bool isOn) {
  // The flag follows the torch: it keeps its value when the switch fails.
  if (!SwitchTorch(isOn)) return false;
  _isTorchOn = isOn;
  return true;
}

bool TrackingSession::SetFrameFormat(tracking::ImagePixelFormat format, bool isEnabled) {
  _offeredFormats.at(static_cast<size_t>(format)) = isEnabled;
  return true;
}

std::shared_ptr<const tracking::CameraImage> TrackingSession::GetCameraImage(
    tracking::ImagePixelFormat format) {
  const auto index = static_cast<size_t>(format);
  if (!IsRunning() || !_live->latest || !_offeredFormats.at(index)) return nullptr;
  // Converted at the first request and kept for later ones, until a new picture or a restart
  // clears the slot.
  auto& converted = _live->converted[index];
  if (!converted) {
    const tracking::CameraImage& image = _live->latest->image;
    // In the picture's own format nothing is copied: the pointer leads to the image inside the
    // frame and keeps the whole frame alive.
    converted = image.Format() == format
                    ? std::shared_ptr<const tracking::CameraImage>(_live->latest, &image)
                    : std::make_shared<const tracking::CameraImage>(image.ConvertedTo(format));
  }
  return converted;
}

void TrackingSession::Start(TrackingCamera& camera) {
  if (_live->camera && _live->camera.Get() != &camera) {
    Log::Warning("A second tracking camera was enabled; it takes over from the first.");
  }
  // Drops what was found through the camera before, without events.
  ResetTargets();
  _live->camera = camera;
  _live->hasPicture = false;
  _live->latest.reset();
  // What the camera took before the start is old news, and may not even be of this camera.
  const auto delivered = AppWide<CameraFrames>().Latest();
  _live->latestNumber = delivered ? delivered->number : 0;
  _live->converted = {};
  _live->step = 0;
  // Both times begin now, so a camera that was just opened gets the whole `kCameraTimeout` for its
  // first picture.
  _live->lastPictureTime = AppWide<Clock>().UnscaledTime();
  _live->lastChangeTime = _live->lastPictureTime;
}

void TrackingSession::Stop(TrackingCamera& camera) {
  // After a takeover, disabling the first camera must not stop the session of the second.
  if (_live->camera.Get() != &camera) return;
  ResetTargets();
  _live->camera = nullptr;
  _live->hasPicture = false;
  _live->latest.reset();
}

void TrackingSession::Observe(TargetObserver& observer) {
  // An observer still loading is turned away here and comes back through `UseTracker`; one already
  // listed is not added twice, so enabling and loading may both call this.
  if (!observer._tracker || _live->Find(observer)) return;
  _live->observed.push_back({.observer = observer, .tracker = observer._tracker});
}

void TrackingSession::Forget(TargetObserver& observer) {
  std::erase_if(_live->observed, [&](Live::Observed& entry) {
    // Entries whose observer no longer exists are cleared out along the way.
    if (entry.observer.Get() != &observer && entry.observer) return false;
    Live::Drop(entry);
    return true;
  });
}

void TrackingSession::ResetTargets() {
  for (Live::Observed& entry : _live->observed) {
    Live::Drop(entry);
    // Forgetting raises no event, and it makes `Step` discard reports that it gathered before the
    // reset.
    if (TargetObserver* const observer = entry.observer.Get()) observer->ForgetPose();
  }
}

void TrackingSession::Step() {
  Live& live = *_live;
  if (!IsInitialized() || !live.camera) return;
  // The loop below reads through each entry's observer, so entries without one have to go first.
  std::erase_if(live.observed, [](const Live::Observed& entry) { return !entry.observer; });
  // A running search is held by its worker, so an expired entry leaves nothing to wait for.
  std::erase_if(live.searches, [](const auto& search) { return search.second.expired(); });

  const double now = AppWide<Clock>().UnscaledTime();
  const auto delivered = AppWide<CameraFrames>().Latest();
  const bool isNew = delivered && delivered->number != live.latestNumber;
  // The loop may run faster than the camera: at 60 frames and 30 pictures a second every other
  // step ends here. Targets keep their state until the timeout.
  if (!isNew) {
    if (now - live.lastPictureTime >= kCameraTimeout.count()) LoseTargets();
    return;
  }
  std::shared_ptr<const tracking::CameraFrame> picture;
  try {
    picture = std::make_shared<const tracking::CameraFrame>(tracking::FromDeviceFrame(*delivered));
  } catch (const Error&) {
    Log::Exception(std::current_exception());
    return;
  }
  // A stalled camera may go on delivering new numbers with the same image. Such pictures refresh
  // `lastPictureTime` but not this one, which is how the freeze shows.
  if (!live.latest || live.latest->image != picture->image) live.lastChangeTime = now;
  live.latest = picture;
  live.latestNumber = delivered->number;
  live.converted = {};
  live.hasPicture = true;
  live.lastPictureTime = now;
  // Counts pictures, not frames of the loop, so a search falls due after the same number of
  // pictures at any frame rate.
  ++live.step;
  if (now - live.lastChangeTime >= kFrozenTime.count() || ShowsNothing(picture->image)) {
    LoseTargets();
    return;
  }

  // What one observer is to be told, kept apart from `observed`, because handlers may add or
  // remove entries there.
  struct Sighting {
    Ref<TargetObserver> observer;
    TrackedPose tracked;
    uint64_t forgotten = 0;
  };
  std::vector<Sighting> reports;
  // The trackers' steps raise no events: the observers hear of this frame once every tracker has
  // seen it.
  for (Live::Observed& entry : live.observed) {
    // Starts out as no pose, which is what gets reported while a search is under way.
    TrackedPose tracked;
    if (entry.isFollowing) {
      tracked = entry.tracker->Follow(*picture);
      entry.isFollowing = tracked.status != PoseStatus::NoPose;
    } else if (entry.search && live.step >= entry.search->dueStep) {
      // Moved out so that the entry has no search left: one that fails or finds nothing is
      // followed by a new one further down, in this same step.
      const std::shared_ptr<Live::Search> search = std::move(entry.search);
      std::optional<TargetPose> found;
      try {
        // May hold up the frame until the worker is done; a search that finishes early still waits
        // for its due step.
        found = search->Wait();
      } catch (...) {
        Log::Exception(std::current_exception());
      }
      if (found) {
        // The pose belongs to the older picture, so the tracker locks on there and then follows
        // into the current one, whose pose is reported.
        entry.tracker->Lock(*search->picture, *found);
        tracked = entry.tracker->Follow(*picture);
        entry.isFollowing = tracked.status != PoseStatus::NoPose;
      }
    }
    // Also reached when following has just failed, so the new search uses this very picture. If
    // `kDetectionFrames` were 3, a search begun in step 7 would be applied in step 10.
    if (!entry.isFollowing && !entry.search) {
      entry.search = std::make_shared<Live::Search>();
      entry.search->picture = picture;
      entry.search->dueStep = live.step + kDetectionFrames;
      std::weak_ptr<Live::Search>& last = live.searches[entry.tracker.get()];
      // The earlier search must be read before the next line replaces it. For a tracker without
      // one this is null, and the worker starts at once.
      Detect(entry.tracker, entry.search, last.lock());
      last = entry.search;
    }
    reports.push_back({entry.observer, tracked, entry.observer->_forgotten});
  }
  // A handler may reset the device pose or switch an observer off and on: what this frame saw
  // before then no longer counts, and the target is found anew.
  for (const Sighting& report : reports) {
    TargetObserver* const observer = report.observer.Get();
    if (observer && observer->_isObserved && observer->_forgotten == report.forgotten) {
      observer->Report(report.tracked);
    }
  }
}

void TrackingSession::LoseTargets() {
  // Collected first, because `Report` raises events whose handlers may change `observed`.
  std::vector<Ref<TargetObserver>> observers;
  observers.reserve(_live->observed.size());
  for (Live::Observed& entry : _live->observed) {
    Live::Drop(entry);
    observers.push_back(entry.observer);
  }
  for (const Ref<TargetObserver>& observer : observers) {
    // Unlike `ResetTargets`, this raises the events of a loss. An observer that has no pose
    // already sees no change, so calling this frame after frame stays silent.
    if (observer && observer->_isObserved) observer->Report({});
  }
}

}  // namespace miravo
