/*
 * Adds the preview page and three video components to the app-wide component registry in one call;
 * a new component here joins the same list.
 */
#include "lensview/preview/PreviewComponents.h"

#include "lensview/preview/LensViewMediaPreviewUIPanelV2.h"
#include "lensview/preview/VideoApplyToRawImage.h"
#include "lensview/preview/VideoHelpers.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

void RegisterPreviewComponents() {
  AppWide<ComponentRegistry>()
      .Add<LensViewMediaPreviewUIPanelV2, PelkoVideoHelper, VideoApplyToRawImage, VideoHelper>();
}

}  // namespace miravo
