/*
 * Adds the two widget holders and the two views to the application-wide registry in one call,
 * which must precede loading templates that name them.
 */
#include "ui/download/DownloadComponents.h"

#include "platform/scene/templates/ComponentRegistry.h"
#include "ui/download/AssetDownloadPanel.h"
#include "ui/download/AssetPreBundleDownloadView.h"
#include "ui/download/ResourcesAAppInitView.h"

namespace miravo {

void RegisterDownloadComponents() {
  AppWide<ComponentRegistry>()
      .Add<AssetDownloadPanel, IntroductionAssetDownloadPanel, ResourcesAAppInitView,
           AssetPreBundleDownloadView>();
}

}  // namespace miravo
