/*
 * Builds one content per valid lens filter, keeps them in a table by lens id, and moves the
 * observation between them as the status manager reports tracking states and lens selections.
 * StartService fills the table before it reports scanning, since that report leads through
 * OnTrackingStateChanged to Resume, which looks up the selected content there.
 * _activeImageTargetId names the content last chosen, which is the one that a pause or a lens
 * change stops. Initialize has to run before StartService, or the reports reach no handler here.
 */
#include "ar/imagetarget/ImageTargetArService.h"

#include "platform/core/base/Enums.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/tracking/session/TargetObserver.h"
#include "shell/objects/SubSceneObjectManager.h"

namespace miravo {

ImageTargetArService::ImageTargetArService(Ref<IConfigLoader> configLoader,
                                           Ref<LensViewFilterProvider> filterProvider,
                                           Ref<IARService> arService,
                                           Ref<SubSceneObjectManager> objectManager,
                                           Ref<IArStatusManager> arStatusManager,
                                           Ref<ISystemStateManager> systemStateManager)
    : _configLoader(std::move(configLoader)),
      _filterProvider(std::move(filterProvider)),
      _arService(std::move(arService)),
      _objectManager(std::move(objectManager)),
      _arStatusManager(std::move(arStatusManager)),
      _systemStateManager(std::move(systemStateManager)) {}

Task<> ImageTargetArService::StartService() {
  using Settings = ImageTrackingArFilterRepositorySettingDataModel;
  const Ref<Settings> settings = co_await _configLoader->GetAsync<Settings>(false);
  const auto filters =
      co_await _filterProvider->GetValidArFilters<ImageTargetArFilterJsonModel>(settings);

  _arStatusManager->ReportEffectStateChange(ArEffectState::Loading);
  for (const auto& [id, filter] : filters) {
    const Ref<SceneObject> content =
        co_await _objectManager->InstantiateGameObject(filter->ARContentPath.value_or(""));
    const auto target = content->GetComponent<IImageTargetObject>();
    // Chooses the clean-up below. DestroyObj relies on references that Init fills, so a content
    // whose Init failed is destroyed directly, and one that fails later, while its dataset loads,
    // goes through DestroyObj to drop its subscriptions.
    bool isInitialised = false;
    try {
      if (!target) throw InvalidDataError("It has no image-target component.");
      target->Init(settings->ARVideoMinDistance, settings->ARVideoMaxAngle);
      isInitialised = true;
      // A poster whose dataset cannot be read would never be found, and its lens would scan for
      // ever: the content is as unusable as one whose template is broken.
      if (const auto observer = content->GetComponent<TargetObserver>()) {
        co_await observer->Loading();
      }
    } catch (const CanceledError&) {
      throw;
    } catch (const Error& error) {
      if (isInitialised) {
        target->DestroyObj();
      } else {
        content->Destroy();
      }
      throw InvalidDataError(
          Format("The content of the lens \"{0}\" at \"{1}\" cannot be used. {2}", id,
                 filter->ARContentPath.value_or(""), error.what()));
    }
    // A repeated start can meet an id that is already in the table. Overwriting the entry alone
    // would leave the old content subscribed and in the scene.
    if (const auto replaced = _imageTargetObjs.find(id); replaced != _imageTargetObjs.end()) {
      replaced->second->DestroyObj();
    }
    _imageTargetObjs[id] = target;
  }
  _arStatusManager->ReportEffectStateChange(ArEffectState::Ready);

  co_await _arService->StartService();
  _systemStateManager->ReportSystemStateChange(SystemState::Active);
  // Reported last, because the handler starts the selected lens's content at once and needs both
  // the table and the session by then.
  _arStatusManager->ReportTrackingStateChange(ArTrackingState::Scanning);
}

void ImageTargetArService::StopService() {
  _systemStateManager->ReportSystemStateChange(SystemState::Pause);
  // Not awaited: the session's stop runs on by itself while the contents are destroyed right away.
  _arService->StopService().Forget();
  // A copy, since destroying a content may report states whose handlers look at the table.
  const auto contents = std::exchange(_imageTargetObjs, {});
  for (const auto& [id, content] : contents) content->DestroyObj();
}

void ImageTargetArService::StartArTracking() {
  const std::string id = _arStatusManager->CurrentStatus()->SelectedFilterId;
  if (id.empty()) {
    Log::Warning("No filter selected for AR tracking");
    return;
  }
  IImageTargetObject* const content = Find(id);
  if (!content) {
    Log::Warning("No ImageTargetObject found for filter ID: " + id);
    return;
  }
  // With "a" active and "b" selected, "a" is stopped, the active id becomes "b", and "b" is
  // started. When the selected lens is already the active one, it is started again without a stop.
  if (id != _activeImageTargetId) {
    if (IImageTargetObject* const previous = Find(_activeImageTargetId)) previous->StopArTracking();
    _activeImageTargetId = id;
  }
  content->StartArTracking();
  Log::Info("Started AR tracking for filter: " + id);
}

// Leaves _activeImageTargetId as it is, so the content still counts as the active one and can be
// started again later.
void ImageTargetArService::StopArTracking(const std::string& filterId) {
  if (IImageTargetObject* const content = Find(filterId)) {
    content->StopArTracking();
  } else {
    Log::Warning("No ImageTargetObject found for filter ID: " + filterId);
  }
}

void ImageTargetArService::Pause() {
  PauseActive();
  Log::Info("ImageTargetArService paused for active filter: " + _activeImageTargetId);
}

void ImageTargetArService::InvokeUserFramingError(ImageTargetViewingError error) {
  // Stored before the event, so that a listener reading FramingError gets the result it was called
  // for.
  _framingError = error;
  OnViewingErrorChanged.Raise(error);
}

void ImageTargetArService::Initialize() {
  _arStatusManager->OnTrackingStateChanged.Add(this, &ImageTargetArService::OnTrackingStateChanged);
  _arStatusManager->OnSelectedFilterChanged.Add(this,
                                                &ImageTargetArService::OnSelectedFilterChanged);
}

// Removes the two handlers that Initialize added; a subscription added there needs its counterpart
// here.
void ImageTargetArService::Dispose() {
  if (!_arStatusManager) return;
  _arStatusManager->OnTrackingStateChanged.Remove(this,
                                                  &ImageTargetArService::OnTrackingStateChanged);
  _arStatusManager->OnSelectedFilterChanged.Remove(this,
                                                   &ImageTargetArService::OnSelectedFilterChanged);
}

void ImageTargetArService::OnTrackingStateChanged(ArTrackingState state,
                                                  ArTrackingState /*previous*/) {
  switch (state) {
    case ArTrackingState::Scanning:
      Resume();
      break;
    case ArTrackingState::Preview:
    case ArTrackingState::Paused:
      PauseActive();
      break;
    // Tracked must end up here: stopping the content would deactivate the very object whose image
    // has just been found.
    default:
      break;
  }
}

void ImageTargetArService::OnSelectedFilterChanged(std::string filterId, std::string /*previous*/) {
  // The content to stop comes from this class's own id rather than from the event's previous id,
  // as the two can differ when a selection was made without a content being started.
  if (IImageTargetObject* const previous = Find(_activeImageTargetId)) {
    previous->StopArTracking();
    Log::Info("Stopped AR tracking for previous filter: " + _activeImageTargetId);
  }
  // Taken over even when nothing is started below, so that a later pause or lens change refers to
  // the new lens.
  _activeImageTargetId = filterId;
  if (filterId.empty()) return;

  const ArTrackingState state = _arStatusManager->CurrentStatus()->TrackingState;
  // A lens chosen during the preview, for example, is only noted here; its content starts when
  // scanning is next reported and Resume reads the selection.
  if (state != ArTrackingState::Scanning && state != ArTrackingState::Tracked) {
    Log::Info(Format("AR tracking not started for filter {0} because tracking state is {1}",
                     filterId, EnumName(state)));
    return;
  }
  if (IImageTargetObject* const content = Find(filterId)) {
    content->StartArTracking();
    Log::Info(Format("Started AR tracking for new filter: {0} (tracking state: {1})", filterId,
                     EnumName(state)));
  } else {
    Log::Warning("No ImageTargetObject found for new filter ID: " + filterId);
  }
}

// Takes the lens from the current status, not from _activeImageTargetId, so a selection made
// during a pause is honoured. It runs on each change to scanning, also after a lost image, so
// StartArTracking of a content has to cope with being called while the content is already active.
void ImageTargetArService::Resume() {
  const std::string id = _arStatusManager->CurrentStatus()->SelectedFilterId;
  if (id.empty()) {
    Log::Warning("No filter selected for tracking resume");
    return;
  }
  IImageTargetObject* const content = Find(id);
  if (!content) {
    Log::Warning("No ImageTargetObject found for selected filter ID: " + id);
    return;
  }
  _activeImageTargetId = id;
  content->StartArTracking();
  Log::Info("Resumed AR tracking for filter: " + id);
}

// Keeps _activeImageTargetId, and does nothing when no content has that id, for instance before
// the first selection.
void ImageTargetArService::PauseActive() {
  if (IImageTargetObject* const content = Find(_activeImageTargetId)) {
    content->StopArTracking();
    Log::Info("Paused AR tracking for filter: " + _activeImageTargetId);
  }
}

// Gives null for an empty or unknown id. The pointer is borrowed from the table, so it must not be
// kept beyond a change to the entry, such as StopService makes.
IImageTargetObject* ImageTargetArService::Find(const std::string& filterId) const {
  if (filterId.empty()) return nullptr;
  const auto found = _imageTargetObjs.find(filterId);
  return found == _imageTargetObjs.end() ? nullptr : found->second.Get();
}

}  // namespace miravo
