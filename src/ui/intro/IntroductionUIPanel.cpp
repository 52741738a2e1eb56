/*
 * Runs the shared life of an introduction screen. Opening binds the widgets, lets the variant bind
 * its own, then starts building the content without waiting for it. Each tick compares the
 * carousel's page with the last one and raises the page event, while scrolling widens the
 * background. Closing plays the animation first and takes the content down afterwards.
 */
#include "ui/intro/IntroductionUIPanel.h"

#include <algorithm>

#include "content/config/IConfigLoader.h"
#include "foundation/utilities/Logger.h"
#include "gameplay/actions/IEventActionRouter.h"
#include "platform/widgets/controls/Carousel.h"
#include "platform/widgets/controls/ScrollView.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/layout/RectTransform.h"
#include "ui/controls/HyperlinkText.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/PanelContent.h"
#include "ui/framework/UiPanelAnimationController.h"

namespace miravo {

void IntroductionUIPanel::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_configLoader);
  inject.Optional(_eventActionRouter);
}

void IntroductionUIPanel::Fields(FieldList& fields) {
  UIPanel::Fields(fields);
  fields("_backgroundXDelta", _backgroundXDelta);
  fields("_hyperTextColor", _hyperTextColor);
}

void IntroductionUIPanel::Methods(MethodList& methods) {
  UIPanel::Methods(methods);
  methods("OpenLink", this, &IntroductionUIPanel::OpenLink);
}

Task<> IntroductionUIPanel::OnOpen() {
  _uiPanelAnimationController = Owner().GetComponent<UiPanelAnimationController>();
  _closeButton = BindUiObj<Button>(CloseButtonPath);
  _scrollSnap = BindUiObj<Carousel>(ScrollSnapPath);
  // The carousel and the scroll view sit on the same object: one gives the centred page, the other
  // the scroll position.
  _scrollRect = BindUiObj<ScrollView>(ScrollSnapPath);
  _bgImage = BindUiObj<Image>(BackgroundPath);
  _tAndCuiHyperlinkText = BindUiObj<HyperlinkText>(TermsTextPath);
  if (_tAndCuiHyperlinkText) _tAndCuiHyperlinkText->SetInnerTextColor(_hyperTextColor);
  // Has to come before `SetUp`, whose `BuildContent` uses the widgets bound here.
  BindVariant();

  SetUp().Forget();
  if (_scrollRect) _scrollRect->OnValueChanged.Add(this, &IntroductionUIPanel::MoveBackground);
  AddButtonOnClickListener(_closeButton, &IntroductionUIPanel::Close);
  co_return;
}

Task<> IntroductionUIPanel::SetUp() {
  Logger::Log("SETUP INTRODUCTION UI");
  _prevCenteredPanel = -1;
  // `MoveBackground` adds its shift to this stored size and not to the current one, so shifts do
  // not pile up.
  if (_bgImage) _backgroundOriginSizeDelta = _bgImage->GetRectTransform().SizeDelta();
  co_await BuildContent();
}

void IntroductionUIPanel::OnTick() {
  // The flag is never set back, so this runs once in the life of the panel object.
  if (!_isInitedScrollSnapCenterPosition && _scrollSnap) {
    _scrollSnap->GoToPanel(_scrollSnap->CenteredPanel());
    _isInitedScrollSnapCenterPosition = true;
  }
  // Starting from -1 and 0, the first tick raises page 0. If that tick then reads page 1 from the
  // carousel, the second tick raises 1.
  if (_prevCenteredPanel != _currentCenteredPanel) {
    _onCenteredPanelChanged.Raise(_currentCenteredPanel);
  }
  _prevCenteredPanel = _currentCenteredPanel;
  if (_scrollSnap) _currentCenteredPanel = _scrollSnap->CenteredPanel();
  Tick();
}

void IntroductionUIPanel::MoveBackground(Vec2 position) {
  if (!_bgImage) return;
  // With a delta of 200, position 0.5 widens the background by 100. An overscroll to 1.2 counts as
  // 1 and gives 200.
  const float shift = std::clamp(position.x, 0.0F, 1.0F) * _backgroundXDelta;
  _bgImage->GetRectTransform().SetSizeDelta(
      {_backgroundOriginSizeDelta.x + shift, _backgroundOriginSizeDelta.y});
}

void IntroductionUIPanel::OpenLink(std::string linkKey) {
  OpenLinkOf(_eventActionRouter, std::move(linkKey), "IntroductionUIPanel");
}

void IntroductionUIPanel::Close() { UIManager->CloseTopPanel().Forget(); }

Task<> IntroductionUIPanel::OnClose() {
  // The content stays in place until the animation is over; tearing down earlier would empty the
  // pages in view.
  if (_uiPanelAnimationController) co_await _uiPanelAnimationController->CloseForGood();
  if (_scrollRect) _scrollRect->OnValueChanged.RemoveAll(this);
  TearDown();
  co_await UIPanel::OnClose();
}

}  // namespace miravo
