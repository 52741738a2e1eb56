/*
 * Fills and shows a help sheet for one of two permissions, and clears it again at closing.
 * OnEnable finds the widgets and starts loading the step configuration; Show waits for that load
 * when the model is not there yet, so OnEnable must have run before the first Show. Each step is a
 * copy of one template cell, which fills itself in from its model and loads its picture in its own
 * coroutine. The list of showing cells is the only record of those copies, and both Show and
 * CloseHalfSheet destroy them through it.
 */
#include "ui/permission/PermissionHalfSheetController.h"

#include "content/bundles/IAssetLoader.h"
#include "content/config/IConfigLoader.h"
#include "content/localisation/ILocalizationService.h"
#include "hostbridge/permissions/IPermissionService.h"
#include "platform/inject/Container.h"
#include "platform/scene/Draft.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"
#include "shell/settings/PlatformRuntime.h"
#include "ui/framework/PanelContent.h"

namespace miravo {
namespace {

/// The component of the child at this path, or empty with a warning.
template <class T>
Ref<T> Child(const SceneObject& parent, std::string_view path) {
  // The cast is there only so that callers can pass a const parent to Find. The warning covers a
  // missing object; an object that lacks the component gives an empty result without a log line.
  const Ref<SceneObject> found = const_cast<SceneObject&>(parent).Find(path);
  if (!found) {
    Log::Warning("Cannot find object with path: " + std::string(path));
    return nullptr;
  }
  return found->GetComponent<T>();
}

void SetShown(const Component* widget, bool isShown) {
  if (widget) widget->Owner().SetActive(isShown);
}

}  // namespace

void PermissionHalfSheetController::Inject(const Injector& inject) {
  inject(_configLoader, _localizationService, _container, _permissionService);
}

void PermissionHalfSheetController::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("_locationTitleKey", _locationTitleKey);
  fields("_locationContentKey", _locationContentKey);
  fields("_cameraTitleKey", _cameraTitleKey);
  fields("_cameraContentKey", _cameraContentKey);
}

void PermissionHalfSheetController::Methods(MethodList& methods) {
  Component::Methods(methods);
  methods("ShowLocationHalfSheet", this, &PermissionHalfSheetController::ShowLocationHalfSheet);
  methods("ShowCameraHalfSheet", this, &PermissionHalfSheetController::ShowCameraHalfSheet);
  methods("CloseHalfSheet", this, &PermissionHalfSheetController::CloseHalfSheet);
  methods("OpenSystemSetting", this, &PermissionHalfSheetController::OpenSystemSetting);
}

void PermissionHalfSheetController::OnEnable() {
  const SceneObject& own = Owner();
  _blockerImage = Child<Image>(own, "Blocker");
  _halfSheetRt = Child<RectTransform>(own, "HalfSheet");
  _titleText = Child<Text>(own, "HalfSheet/Title");
  _contentText = Child<Text>(own, "HalfSheet/Content");
  _stepRefRt = Child<RectTransform>(own, "HalfSheet/InnerPanel/StepCell");
  _openSettingButton = Child<Button>(own, "HalfSheet/OpenSettingBtn");
  _closeButton = Child<Button>(own, "HalfSheet/CloseBtn");
  // The task is kept as well as started, so that Show can wait for this very load instead of
  // beginning a second one.
  _loading = LoadSetting();
  _loading.Forget();
  if (_openSettingButton) {
    _openSettingButton->OnClick.Add(this, &PermissionHalfSheetController::OpenSystemSetting);
  }
  if (_closeButton) _closeButton->OnClick.Add(this, &PermissionHalfSheetController::CloseHalfSheet);
}

// OnEnable adds the listeners each time, so they must go here; otherwise one click would run its
// handler once for every time the sheet had been enabled.
void PermissionHalfSheetController::OnDisable() {
  if (_openSettingButton) _openSettingButton->OnClick.RemoveAll(this);
  if (_closeButton) _closeButton->OnClick.RemoveAll(this);
}

Task<> PermissionHalfSheetController::LoadSetting() {
  _permissionSettingPageSettingDataModel =
      co_await _configLoader->GetAsync<PermissionSettingPageSettingDataModel>(false);
}

void PermissionHalfSheetController::ShowLocationHalfSheet() { Show(Kind::Location).Forget(); }

void PermissionHalfSheetController::ShowCameraHalfSheet() { Show(Kind::Camera).Forget(); }

Task<> PermissionHalfSheetController::Show(Kind kind) {
  if (_blockerImage) {
    // The blocker comes up first, ahead of the possible wait for the configuration, so that the
    // page beneath takes no taps while the sheet is still being filled.
    _blockerImage->Owner().SetActive(true);
    _blockerImage->SetRaycastTarget(true);
  }
  // Going from the location sheet to the camera sheet without closing would otherwise list the
  // steps of both.
  for (const auto& cell : _showingStepList) cell->Owner().Destroy();
  _showingStepList.clear();
  const bool isLocation = kind == Kind::Location;
  if (_titleText) {
    _titleText->SetText(
        _localizationService->GetText(isLocation ? _locationTitleKey : _cameraTitleKey));
  }
  if (_contentText) {
    _contentText->SetText(
        _localizationService->GetText(isLocation ? _locationContentKey : _cameraContentKey));
  }
  // The steps come from the configuration that the sheet began to load when it was enabled.
  if (!_permissionSettingPageSettingDataModel) co_await _loading;
  if (const auto* steps = StepsOf(kind)) InstantiateStepCell(*steps);
  // Shown last, so that the sheet appears with its texts and steps in place. Without configured
  // steps it still appears, with title and content alone.
  SetShown(_halfSheetRt.Get(), true);
}

// The result points into the loaded model and is not a copy, so it is valid only while that model
// is held. It is null when the model, or its list for this kind and system, is missing.
const std::vector<PermissionStepJsonModel>* PermissionHalfSheetController::StepsOf(
    Kind kind) const {
  const auto& model = _permissionSettingPageSettingDataModel;
  if (!model) return nullptr;
  // Each phone system has its own settings, and so its own steps.
  const bool isIos = PlatformRuntime::Platform() == PlatformEnum::iOS;
  const auto& steps =
      kind == Kind::Location
          ? (isIos ? model->iOSLocationPermissionPopup : model->AndroidLocationPermissionPopup)
          : (isIos ? model->iOSCameraPermissionPopup : model->AndroidCameraPermissionPopup);
  return steps ? &*steps : nullptr;
}

void PermissionHalfSheetController::InstantiateStepCell(
    const std::vector<PermissionStepJsonModel>& steps) {
  if (!_stepRefRt) return;
  SceneObject& reference = _stepRefRt->Owner();
  // The template only serves as the source of copies and must not show as a step itself.
  reference.SetActive(false);
  const Ref<SceneObject> parent = reference.Parent();
  // Cells follow the order of the configuration: steps numbered 2, 1 appear in just that order,
  // because Step is only printed and not sorted by.
  for (const PermissionStepJsonModel& step : steps) {
    const Ref<SceneObject> created = CopyForList(*_container, reference, parent);
    const auto cell = created->GetComponent<PermissionHalfSheetStepCell>();
    if (!cell) {
      Log::Error("The half sheet's step template has no PermissionHalfSheetStepCell.");
      created->Destroy();
      // Every further copy would come from the same template and lack the cell too, so the loop
      // ends at the first one.
      return;
    }
    cell->Init(step);
    _showingStepList.push_back(cell);
    created->SetActive(true);
  }
}

// May be called when nothing is showing: the list is then empty, and the widgets are merely hidden
// once more.
void PermissionHalfSheetController::CloseHalfSheet() {
  for (const auto& cell : _showingStepList) cell->Owner().Destroy();
  if (_blockerImage) _blockerImage->SetRaycastTarget(false);
  _showingStepList.clear();
  SetShown(_blockerImage.Get(), false);
  SetShown(_halfSheetRt.Get(), false);
}

void PermissionHalfSheetController::OpenSystemSetting() {
  _permissionService->OpenDevicePermissionSetting();
}

void PermissionHalfSheetStepCell::Inject(const Injector& inject) {
  inject(_localizationService, _assetLoader);
}

void PermissionHalfSheetStepCell::Init(const PermissionStepJsonModel& model) {
  _model = model;
  const SceneObject& own = Owner();
  _number = Child<Text>(own, "Number");
  _iconImage = Child<Image>(own, "Image");
  _instructionContent = Child<Text>(own, "Instruction");
  _rt = Owner().GetComponent<RectTransform>();
  // Comes after the lookups, since SetUp works on the widgets and the model stored above.
  SetUp().Forget();
}

Task<> PermissionHalfSheetStepCell::SetUp() {
  const PermissionStepJsonModel model = *_model;
  if (_number) _number->SetText(std::to_string(model.Step));
  if (_instructionContent) {
    _instructionContent->SetText(_localizationService->GetText(model.TextContentKey.value_or("")));
  }
  const std::string imagePath = model.ImagePath.value_or("");
  SetShown(_iconImage.Get(), !imagePath.empty());
  if (imagePath.empty() || !_iconImage) co_return;
  const auto sprite = co_await _assetLoader->LoadAsset<Sprite>(imagePath);
  // A picture that cannot be had leaves the template's own sprite in the cell.
  if (!sprite) co_return;
  _iconImage->SetSprite(sprite);
  _iconImage->SetNativeSize();
}

}  // namespace miravo
