/*
 * Holds the steps that both download views share: wiring the home button, showing texts by
 * localisation key, moving the bar and opening the retry dialog. Each step asks the derived view
 * for its holder through Widgets(), so nothing here keeps a widget. Status and progress steps skip
 * a missing widget, while the dialog steps and OnStart need the holder to be there. Retrying goes
 * through StartApplication to the injected GameStarter.
 */
#include "ui/download/DownloadView.h"

#include "content/localisation/LocalizationService.h"
#include "platform/scene/templates/Wiring.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"
#include "shell/lifecycle/GameStarter.h"
#include "ui/download/AssetDownloadPanel.h"
#include "ui/download/DefaultAppKey.h"

namespace miravo {

void DownloadView::Inject(const Injector& inject) {
  UIPanel::Inject(inject);
  inject(_gameStarter, _localizationService);
}

void DownloadView::Methods(MethodList& methods) {
  UIPanel::Methods(methods);
  methods("DisplayInitProcedureText", this, &DownloadView::DisplayInitProcedureText);
  methods("DisplayProgressBar", this, &DownloadView::DisplayProgressBar);
  methods("RestartApplicationUpdateProgress", this,
          &DownloadView::RestartApplicationUpdateProgress);
  methods("NavigateToBaseApp", this, &DownloadView::NavigateToBaseApp);
}

Ref<Text> DownloadView::StatusText() const { return Widgets() ? Widgets()->StatusText : nullptr; }

Ref<Slider> DownloadView::LoadingBar() const { return Widgets() ? Widgets()->LoadingBar : nullptr; }

void DownloadView::OnStart() {
  // The holder must be known by now, from OnWake or from a template field, depending on the view.
  Widgets()->HomeBtn->OnClick.Add(this, &DownloadView::NavigateToBaseApp);
  // Virtual, so the derived view's first look is applied after the home button is wired.
  SetUp();
}

void DownloadView::OnDestroy() {
  // The holder may be empty here, for a view that never got one.
  if (Widgets()) RemoveCodeListeners(Widgets()->HomeBtn);
}

void DownloadView::RemoveCodeListeners(const Ref<Button>& button) {
  if (button) button->OnClick.Clear();
}

void DownloadView::DisplayInitProcedureText() { ShowStatus(DefaultAppKey::Init); }

void DownloadView::ShowNetworkNotReachableErrorDialog() {
  // Status line and bar give way to the dialog, so the error does not stand beside a stale
  // progress value.
  HideStatus();
  HideProgress();
  ShowDialog(DefaultAppKey::NetworkErrorTitle, DefaultAppKey::NetworkErrorContent);
}

void DownloadView::RestartApplicationUpdateProgress() { StartApplication(); }

void DownloadView::ShowStatus(std::string_view key) const {
  const Ref<Text> status = StatusText();
  if (!status) return;
  // The text is set before the object is shown, so the previous message never appears for a
  // moment.
  status->SetText(_localizationService->GetText(key));
  Show(status, true);
}

void DownloadView::HideStatus() const {
  const Ref<Text> status = StatusText();
  if (!status) return;
  Show(status, false);
  // Emptied as well as hidden, so the old message is gone even if something else activates the
  // object.
  status->SetText("");
}

void DownloadView::ShowProgress(float progress) const {
  const Ref<Slider> bar = LoadingBar();
  if (!bar) return;
  // Showing is part of each update, so a bar hidden by an error comes back with the next progress
  // value.
  Show(bar, true);
  bar->SetValue(progress);
}

void DownloadView::HideProgress() const { Show(LoadingBar(), false); }

void DownloadView::ShowDialog(std::string_view titleKey, std::string_view contentKey) const {
  // One lookup serves all three widgets; the holder, title and content must exist, since only the
  // dialog's own object is tested, by Show.
  const Ref<AssetDownloadPanel> widgets = Widgets();
  widgets->ErrorMsgDialogTitle->SetText(_localizationService->GetText(titleKey));
  widgets->ErrorMsgDialogContent->SetText(_localizationService->GetText(contentKey));
  Show(widgets->ErrorMsgDialogRectTransform, true);
}

void DownloadView::HideDialog() const { Show(Widgets()->ErrorMsgDialogRectTransform, false); }

void DownloadView::StartApplication() const { _gameStarter->StartApplication(); }

}  // namespace miravo
