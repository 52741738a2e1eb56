#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/config/AppConfigModels.h"
#include "platform/inject/Injector.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

class Button;
class Container;
class IAssetLoader;
class IConfigLoader;
class ILocalizationService;
class IPermissionService;
class Image;
class PermissionHalfSheetStepCell;
class RectTransform;
class Text;

/// The sheet that rises over the permission page when the system will ask no more: a title, a
/// text and numbered steps from "permissionSettingPageSetting" (those of the phone's own system)
/// on how to allow the permission in the phone's settings, with a button that opens them. Its
/// blocker keeps fingers off the page while it shows.
///
/// What the template holds, by path below the sheet's object: "Blocker" (an image),
/// "HalfSheet" with "Title", "Content", "OpenSettingBtn", "CloseBtn" and the hidden step template
/// "InnerPanel/StepCell", which carries a `PermissionHalfSheetStepCell`.
class PermissionHalfSheetController : public Component, public IInjectable {
 public:
  void ShowLocationHalfSheet();
  void ShowCameraHalfSheet();
  void CloseHalfSheet();
  void OpenSystemSetting();
  void InstantiateStepCell(const std::vector<PermissionStepJsonModel>& steps);

  /// The step cells on show, in order.
  const std::vector<Ref<PermissionHalfSheetStepCell>>& ShowingSteps() const {
    return _showingStepList;
  }

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class Kind { Location, Camera };

  Task<> LoadSetting();
  Task<> Show(Kind kind);
  const std::vector<PermissionStepJsonModel>* StepsOf(Kind kind) const;

  std::string _locationTitleKey;
  std::string _locationContentKey;
  std::string _cameraTitleKey;
  std::string _cameraContentKey;

  Ref<Image> _blockerImage;
  Ref<RectTransform> _halfSheetRt;
  Ref<Text> _titleText;
  Ref<Text> _contentText;
  Ref<RectTransform> _stepRefRt;
  Ref<Button> _openSettingButton;
  Ref<Button> _closeButton;

  std::vector<Ref<PermissionHalfSheetStepCell>> _showingStepList;
  Ref<PermissionSettingPageSettingDataModel> _permissionSettingPageSettingDataModel;
  Task<> _loading;

  Ref<IConfigLoader> _configLoader;
  Ref<ILocalizationService> _localizationService;
  Ref<Container> _container;
  Ref<IPermissionService> _permissionService;
};

/// One numbered step of the half sheet: "Number", "Image" (shown only with a picture) and
/// "Instruction" below the cell.
class PermissionHalfSheetStepCell : public Component, public IInjectable {
 public:
  void Init(const PermissionStepJsonModel& model);

  void Inject(const Injector& inject) override;

 private:
  Task<> SetUp();

  Ref<Text> _number;
  Ref<Image> _iconImage;
  Ref<Text> _instructionContent;
  Ref<RectTransform> _rt;
  std::optional<PermissionStepJsonModel> _model;

  Ref<ILocalizationService> _localizationService;
  Ref<IAssetLoader> _assetLoader;
};

}  // namespace miravo
