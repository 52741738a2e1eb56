/*
 * Builds four lists of tip sentences by copying the text template of each list once per
 * localisation key. The keys come from the configuration, which is loaded at each opening. All
 * copies go into one shared list, through which closing destroys them, while the templates stay
 * for the next opening.
 */
#include "ui/intro/IntroductionUIPanelV3.h"

#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "content/localisation/ILocalizationService.h"
#include "platform/inject/Container.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"
#include "ui/framework/PanelContent.h"

namespace miravo {

void IntroductionUIPanelV3::Inject(const Injector& inject) {
  IntroductionUIPanel::Inject(inject);
  inject(_localizationService, _container);
}

void IntroductionUIPanelV3::BindVariant() {
  _recommendLocationTipsRef = BindPageObj<RectTransform>(RecommendLocationTipsPath);
  _avoidLocationTipsRef = BindPageObj<RectTransform>(AvoidLocationTipsPath);
  _recommendScanningTipsRef = BindPageObj<RectTransform>(RecommendScanningTipsPath);
  _avoidScanningTipsRef = BindPageObj<RectTransform>(AvoidScanningTipsPath);
}

Task<> IntroductionUIPanelV3::BuildContent() {
  _introductionPageModel =
      co_await _configLoader->GetAsync<IntroductionPageRududAvurSettingDataModel>(false);
  // A configuration without this section gives empty tips, so its lists show no sentences instead
  // of failing.
  const IntroductionPageV3Tips location =
      _introductionPageModel->LocationTips.value_or(IntroductionPageV3Tips());
  const IntroductionPageV3Tips scanning =
      _introductionPageModel->ScanningTips.value_or(IntroductionPageV3Tips());
  // Called for a list without keys too, because `CreateTips` also hides the template. The order of
  // these four calls is the order of `Tips`.
  CreateTips(_recommendLocationTipsRef, location.RecommendKeys);
  CreateTips(_avoidLocationTipsRef, location.AvoidKeys);
  CreateTips(_recommendScanningTipsRef, scanning.RecommendKeys);
  CreateTips(_avoidScanningTipsRef, scanning.AvoidKeys);
}

// Three keys give three active copies beside the hidden template. Missing keys count as an empty
// list.
void IntroductionUIPanelV3::CreateTips(const Ref<RectTransform>& tipTemplate,
                                       const std::optional<std::vector<std::string>>& keys) {
  if (!tipTemplate) return;
  SceneObject& reference = tipTemplate->Owner();
  reference.SetActive(false);
  const Ref<SceneObject> parent = reference.Parent();
  for (const std::string& key : keys.value_or(std::vector<std::string>())) {
    const Ref<SceneObject> created = CopyForList(*_container, reference, parent);
    created->SetActive(true);
    if (const auto text = created->GetComponentInChildren<Text>()) {
      text->SetText(_localizationService->GetText(key));
    }
    // Kept even when the copy has no text widget, so that `TearDown` still destroys it.
    _tipsList.push_back(created);
  }
}

void IntroductionUIPanelV3::TearDown() {
  for (const auto& tip : _tipsList) {
    // A tip may already be gone, for instance with its parent, so each reference is tested.
    if (tip) tip->Destroy();
  }
  _tipsList.clear();
}

}  // namespace miravo
