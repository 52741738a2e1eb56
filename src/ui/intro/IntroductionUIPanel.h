#pragma once

#include <string>
#include <string_view>

#include "platform/core/base/Math.h"
#include "platform/core/tasks/Event.h"
#include "ui/framework/UIPanel.h"

namespace miravo {

class Carousel;
class HyperlinkText;
class IConfigLoader;
class IEventActionRouter;
class Image;
class RectTransform;
class ScrollView;
class UiPanelAnimationController;

/// What the two introduction screens under INTRODUCTION_PAGE share: a carousel of pages that the
/// visitor swipes through, over a background that widens as it scrolls, the terms text with its
/// links on the map page, and a close button. Each variant builds its pages' content from its
/// configuration at every opening, and destroys it at every closing.
///
/// What the template holds, by path below the panel: the paths below, and a
/// `UiPanelAnimationController` on the panel's own object.
class IntroductionUIPanel : public UIPanel {
 public:
  static constexpr std::string_view CloseButtonPath =
      "Container/SafeArea/Content/ButtonBtnPanel/CloseButton";
  static constexpr std::string_view ScrollSnapPath =
      "Container/SafeArea/Content/ScrollContent/VStack/Scroll-Snap";
  static constexpr std::string_view BackgroundPath = "Container/Background";
  /// Below which the pages' own paths begin.
  static constexpr std::string_view PagesPath =
      "Container/SafeArea/Content/ScrollContent/VStack/Scroll-Snap/Viewport/Content/";
  static constexpr std::string_view TermsTextPath =
      "Container/SafeArea/Content/ScrollContent/VStack/Scroll-Snap/Viewport/Content/"
      "MapContentPage/InnerFrame/TandC_Text";

  Task<> OnOpen() override;
  void OnTick() override;
  Task<> OnClose() override;

  /// Opens the link of this key of the storybook's URL mapping; for the template's controls.
  void OpenLink(std::string linkKey);

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  /// The widget at a path below the carousel's content.
  template <class T>
  Ref<T> BindPageObj(std::string_view path) const {
    return BindUiObj<T>(std::string(PagesPath) + std::string(path));
  }

  virtual void BindVariant() {}
  /// Loads the configuration and builds the pages' content.
  virtual Task<> BuildContent() = 0;
  virtual void Tick() {}
  /// Takes away the variant's listeners and destroys its content.
  virtual void TearDown() {}

  /// Raised with the new page, a frame after the carousel has centred it, and once at the start.
  Event<int> _onCenteredPanelChanged;
  Ref<IConfigLoader> _configLoader;

 private:
  Task<> SetUp();
  void MoveBackground(Vec2 position);
  void Close();

  float _backgroundXDelta = 0;
  Color _hyperTextColor = Color(1, 1, 1, 1);

  Ref<UiPanelAnimationController> _uiPanelAnimationController;
  Ref<Button> _closeButton;
  Ref<Carousel> _scrollSnap;
  Ref<ScrollView> _scrollRect;
  Ref<Image> _bgImage;
  Ref<HyperlinkText> _tAndCuiHyperlinkText;

  Vec2 _backgroundOriginSizeDelta;
  bool _isInitedScrollSnapCenterPosition = false;
  int _prevCenteredPanel = -1;
  int _currentCenteredPanel = 0;

  Ref<IEventActionRouter> _eventActionRouter;
};

}  // namespace miravo
