#pragma once

#include <string_view>

#include "ui/framework/UIPanel.h"

namespace miravo {

class AssetDownloadPanel;
class GameStarter;
class LocalizationService;
class Slider;
class Text;

/// What the app-init view and the pre-download view do alike. Neither is on the panel stack: the
/// patch-update sub-managers make them, call the four operations below as the update's signals
/// come, and close them. Both are named "DownloadCanvas" under the panel root.
///
/// A view finds its widgets on an `AssetDownloadPanel` of its template. Put the view before that
/// holder, since the panel stack keeps the first panel of the template.
class DownloadView : public UIPanel {
 public:
  /// The update is fetching its init file.
  void DisplayInitProcedureText();
  /// The bar, from 0 to 1.
  virtual void SetProgressBar(float progress) = 0;
  virtual void ShowNetworkNotReachableErrorDialog();
  /// A request or a download failed.
  virtual void ShowHttpErrorDialog() = 0;
  virtual void DisplayProgressBar() = 0;

  /// Starts the application's start again, and with it a new update.
  void RestartApplicationUpdateProgress();

  Ref<Text> StatusText() const;
  Ref<Slider> LoadingBar() const;

  void Inject(const Injector& inject) override;
  void Methods(MethodList& methods) override;

 protected:
  /// The widgets; empty until the view has its holder, and empty for a template without one, so
  /// that the view's steps fail with an error instead of reading nothing.
  virtual Ref<AssetDownloadPanel> Widgets() const = 0;
  /// Brings the widgets to their first look, once the view starts.
  virtual void SetUp() = 0;

  /// Wires the home button, then sets up.
  void OnStart() override;
  void OnDestroy() override;

  /// The status line with the text of `key`, shown.
  void ShowStatus(std::string_view key) const;
  void HideStatus() const;
  void ShowProgress(float progress) const;
  void HideProgress() const;
  /// The retry dialog with the texts of these keys, shown.
  void ShowDialog(std::string_view titleKey, std::string_view contentKey) const;
  void HideDialog() const;
  void StartApplication() const;
  /// Removes the listeners that code added to the button's click; nothing for an empty one.
  static void RemoveCodeListeners(const Ref<Button>& button);

  Ref<GameStarter> _gameStarter;
  Ref<LocalizationService> _localizationService;
};

/// Shows or hides the widget's object; nothing for an empty one.
template <class Widget>
void Show(const Ref<Widget>& widget, bool isShown) {
  if (widget) widget->Owner().SetActive(isShown);
}

}  // namespace miravo
