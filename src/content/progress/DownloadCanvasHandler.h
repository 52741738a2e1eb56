#pragma once

#include <string_view>

#include "platform/inject/Injector.h"
#include "platform/inject/Service.h"

namespace miravo {

class UiComponent;

/// Removes the download views that are left under the panel root: the app-init canvas of an
/// earlier try, and whatever a leave in the middle of an update left behind. A singleton of the
/// storybook scene. Main thread only.
class DownloadCanvasHandler : public Service<>, public IInjectable {
 public:
  /// The name that the panel stack gives both download views.
  static constexpr std::string_view DownloadCanvasName = "DownloadCanvas";

  /// Destroys each direct child of the panel root whose name contains `DownloadCanvasName`, in
  /// that letter case. Does nothing in a scene without user-interface roots.
  void CleanDownloadCanvas();

  void Inject(const Injector& inject) override;

 private:
  Ref<UiComponent> _uiComponent;
};

}  // namespace miravo
