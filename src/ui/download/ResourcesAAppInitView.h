#pragma once

#include "ui/download/DownloadView.h"

namespace miravo {

/// The app-init view: the first thing the visitor sees while the update fetches its init file,
/// the texts, the settings and the pre-download bundles. It comes from the built-in resources, so
/// it can show a retry dialog when there is no network or the server fails, before anything has
/// been downloaded.
///
/// Template fields:
/// - `_mainPanel`: the `AssetDownloadPanel` that holds the widgets.
///
/// Methods that a template may wire: `OnClose`, besides those of `DownloadView`.
class ResourcesAAppInitView : public DownloadView {
 public:
  /// The first call resets the bar to 0 and shows it; every call then sets its value.
  void SetProgressBar(float progress) override;
  /// Shows the bar at 0; from then on `SetProgressBar` only moves it.
  void DisplayProgressBar() override;
  void ShowNetworkNotReachableErrorDialog() override;
  void ShowHttpErrorDialog() override;

  /// Lets go of the retry button, then closes as every panel does.
  Task<> OnClose() override;

  void Fields(FieldList& fields) override;
  void Methods(MethodList& methods) override;

 protected:
  Ref<AssetDownloadPanel> Widgets() const override { return _mainPanel; }
  void SetUp() override;

 private:
  void OnRetryClicked();

  Ref<AssetDownloadPanel> _mainPanel;
  bool _showProgressBar = false;
};

}  // namespace miravo
