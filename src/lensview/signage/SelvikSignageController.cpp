/*
 * Guides the visitor to a lens's signage and tells whether they stand in one of its viewing zones.
 * `Initialize` stores the lenses and settings, then `Setup` looks up the widgets by tag and caches
 * them in maps that the later calls walk. `UpdateSignage` carries the provider's angle, distance
 * and direction to those widgets. The zone test uses no widgets: it compares the selected lens's
 * areas with those in range.
 */
#include "lensview/signage/SelvikSignageController.h"

#include <algorithm>
#include <cmath>

#include "ar/direction/IEffectDirectionProvider.h"
#include "ar/zones/IValidViewAreaManager.h"
#include "ar/zones/ValidViewArea.h"
#include "content/tags/ISceneObjectTagService.h"
#include "lensview/venue/SelvikLensViewUIPanel.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/text/Text.h"

namespace miravo {
namespace {

// Switches the widget's whole object, not only the component; null is passed over.
void SetShown(const Ref<Component>& widget, bool isShown) {
  if (widget) widget->Owner().SetActive(isShown);
}

/// The `T` of the object with the tag within the group; none for no tag.
template <class T>
Ref<T> Find(const ISceneObjectTagService& tags, const std::optional<std::string>& tag,
            const Ref<SceneObject>& group) {
  return tag ? tags.GetTaggedObject<T>(*tag, group) : nullptr;
}

}  // namespace

SelvikSignageController::SelvikSignageController(
    Ref<IValidViewAreaManager> validViewAreaManager,
    Ref<IEffectDirectionProvider> effectDirectionProvider, Ref<IArStatusManager> arStatusManager,
    Ref<ISceneObjectTagService> tagService)
    : _validViewAreaManager(std::move(validViewAreaManager)),
      _effectDirectionProvider(std::move(effectDirectionProvider)),
      _arStatusManager(std::move(arStatusManager)),
      _tagService(std::move(tagService)) {}

// Null settings keep this false, while an empty set of lenses still counts as initialised.
bool SelvikSignageController::IsInitialized() const { return _enabledArFilters && _settingData; }

void SelvikSignageController::Initialize(Ref<SelvikLensViewUiPanel> uiPanel,
                                         AreaFilters enabledArFilters,
                                         Ref<RududAvurSettingDataRepositoryModel> settings) {
  _enabledArFilters = std::move(enabledArFilters);
  _settingData = std::move(settings);
  _uiPanel = std::move(uiPanel);
  // Comes last, since `Setup` reads the settings and the panel stored above.
  Setup();
}

void SelvikSignageController::Setup() {
  Ref<SceneObject> group;
  if (_uiPanel && _uiPanel->findTheSignageGroupRt) group = _uiPanel->findTheSignageGroupRt->Owner();
  const ISceneObjectTagService& tags = *_tagService;

  _iconAnchorTransform = Find<Transform>(tags, std::string(kArrowTag), group);
  _meterText = Find<Text>(tags, std::string(kMeterTextTag), group);
  // Without settings, only the arrow and the distance label are bound.
  if (!_settingData) return;
  const auto& signage = _settingData->SignageSetting;
  if (signage && signage->SignageDirectionMapping) {
    for (const auto& [direction, setting] : *signage->SignageDirectionMapping) {
      if (const auto found = Find<Transform>(tags, setting.GameObjectTag, group)) {
        // A repeated `Setup` overwrites the entries it finds again and keeps the rest.
        _guideDirectionGroups[direction] = found->Owner();
      }
    }
  }
  // The guide may have measured its side before it knew its groups: they show it from now on.
  ShowDirectionGroup(CurrentSignageDirection);
  if (!_settingData->ArFilters) return;
  for (const auto& [id, filter] : *_settingData->ArFilters) {
    // Icons of an earlier set of lenses stay in the map, so `ShowFilter` can still hide them after
    // the lenses change.
    if (const auto icon = Find<Image>(tags, filter.SignageIconTag, group)) _targetIcons[id] = icon;
    if (const auto message = Find<Text>(tags, filter.SignageGuideMessageTag, group)) {
      _targetGuideMessages[id] = message;
    }
  }
}

// An id that is in neither map hides every icon and message.
void SelvikSignageController::ShowFilter(const std::string& filterId) {
  for (const auto& [id, icon] : _targetIcons) SetShown(icon, id == filterId);
  for (const auto& [id, message] : _targetGuideMessages) SetShown(message, id == filterId);
}

void SelvikSignageController::UpdateSignage() {
  // Returning before anything is read leaves the arrow, the label and the public fields at their
  // last values.
  if (!_effectDirectionProvider->IsTrackingSignageOnly()) return;
  const SignageDirection direction = _effectDirectionProvider->GetSignageDirection();
  SignageAngle = _effectDirectionProvider->GetSignageAngle();
  SignageDistance = _effectDirectionProvider->GetSignageDistance();
  UpdateAnchor(SignageAngle, SignageDistance);
  // The groups are switched on a change only; `Setup` has already shown the one for the current
  // direction.
  if (direction != CurrentSignageDirection) {
    CurrentSignageDirection = direction;
    ShowDirectionGroup(direction);
  }
  const std::string& selected = _arStatusManager->CurrentStatus()->SelectedFilterId;
  // With no lens selected, the icon and message shown last stay.
  if (!selected.empty()) ShowFilter(selected);
}

void SelvikSignageController::UpdateAnchor(float angle, float distance) {
  if (!_iconAnchorTransform) return;
  // The angle grows to the right, and a turn about the view axis is counter-clockwise on the
  // screen: the arrow turns the other way, so that it points at the signage.
  _iconAnchorTransform->SetLocalEulerAngles({0, 0, -angle});
  if (_meterText) _meterText->SetText(DistanceText(distance));
}

void SelvikSignageController::ShowDirectionGroup(SignageDirection direction) {
  for (const auto& [groupDirection, group] : _guideDirectionGroups) {
    // A direction without a group of its own, as `None` may be, hides them all.
    if (group) group->SetActive(groupDirection == direction);
  }
}

std::string SelvikSignageController::DistanceText(float metres) {
  // The limits are exclusive: 9.9 gives "<10M", 10 gives "<20M", and 30 is the first distance
  // shown as a number, "30M".
  if (metres < 10) return "<10M";
  if (metres < 20) return "<20M";
  if (metres < 30) return "<30M";
  // The default rounding mode sends halves to the even neighbour.
  return Format("{0}M", static_cast<int64_t>(std::nearbyint(metres)));
}

bool SelvikSignageController::IsInValidZone() {
  if (!IsInitialized()) {
    Log::Warning(
        "[SelvikSignageController] IsInValidZone called before initialization - "
        "returning false");
    return false;
  }
  const std::string& id = _arStatusManager->CurrentStatus()->SelectedFilterId;
  if (id.empty()) {
    Log::Warning("[SelvikSignageController] No selected filter ID available - returning false");
    return false;
  }
  const auto filter = _enabledArFilters->find(id);
  // The selected id may name a lens that is not enabled in this area; that is logged and counts as
  // outside.
  if (filter == _enabledArFilters->end()) {
    Log::Error("AR Filter config not found for ID: " + id + " in Selvik context.");
    return false;
  }
  const auto& validAreas = filter->second->ValidViewAreas;
  // A lens without a list of areas counts as in its zone everywhere, after an error in the log. An
  // empty list is different: nothing matches it, and the answer is false.
  if (!validAreas) {
    Log::Error("Valid areas not set for AR filter: " + id + ". Unable to check if in valid zone.");
    return true;
  }
  // One shared area is enough: with valid areas 1 and 2 and areas 2 and 5 in range, area 2 gives
  // true.
  return std::ranges::any_of(_validViewAreaManager->InRangeList(), [&](const auto& area) {
    return area && std::ranges::count(*validAreas, area->Id) > 0;
  });
}

}  // namespace miravo
