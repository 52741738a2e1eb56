#pragma once

#include <vector>

#include "ui/intro/IntroductionUIPanel.h"

namespace miravo {

class Container;
class ILocalizationService;
class Text;
struct IntroductionPageRududAvurSettingDataModel;

/// The introduction of the area-target editions: a page of location tips and one of scanning
/// tips, each with the sentences to follow and those to avoid, from
/// "introductionPageRududAvurSetting". Each list's hidden text template is copied once a sentence.
class IntroductionUIPanelV3 : public IntroductionUIPanel {
 public:
  static constexpr std::string_view RecommendLocationTipsPath =
      "LocationTipsPage/InnerFrame/ScrollView/Viewport/Content/RecommendList/Text";
  static constexpr std::string_view AvoidLocationTipsPath =
      "LocationTipsPage/InnerFrame/ScrollView/Viewport/Content/AvoidList/Text";
  static constexpr std::string_view RecommendScanningTipsPath =
      "ScanningTipsPage/InnerFrame/ScrollView/Viewport/Content/RecommendList/Text";
  static constexpr std::string_view AvoidScanningTipsPath =
      "ScanningTipsPage/InnerFrame/ScrollView/Viewport/Content/AvoidList/Text";

  /// The tip lines of the last opening, in the order made.
  const std::vector<Ref<SceneObject>>& Tips() const { return _tipsList; }

  void Inject(const Injector& inject) override;

 protected:
  void BindVariant() override;
  Task<> BuildContent() override;
  void TearDown() override;

 private:
  void CreateTips(const Ref<RectTransform>& tipTemplate,
                  const std::optional<std::vector<std::string>>& keys);

  Ref<RectTransform> _recommendLocationTipsRef;
  Ref<RectTransform> _avoidLocationTipsRef;
  Ref<RectTransform> _recommendScanningTipsRef;
  Ref<RectTransform> _avoidScanningTipsRef;

  Ref<IntroductionPageRududAvurSettingDataModel> _introductionPageModel;
  std::vector<Ref<SceneObject>> _tipsList;
  Ref<ILocalizationService> _localizationService;
  Ref<Container> _container;
};

}  // namespace miravo
