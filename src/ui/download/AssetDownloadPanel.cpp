#include "ui/download/AssetDownloadPanel.h"

#include "platform/scene/templates/Template.h"
#include "platform/widgets/controls/Carousel.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/layout/RectTransform.h"
#include "platform/widgets/text/Text.h"

namespace miravo {

void AssetDownloadPanel::Fields(FieldList& fields) {
  UIPanel::Fields(fields);
  fields("ErrorMsgDialogRectTransform", ErrorMsgDialogRectTransform);
  fields("ErrorMsgDialogTitle", ErrorMsgDialogTitle);
  fields("ErrorMsgDialogContent", ErrorMsgDialogContent);
  fields("ErrorMsgDialogRetryBtn", ErrorMsgDialogRetryBtn);
  fields("HomeBtn", HomeBtn);
  fields("StatusText", StatusText);
  fields("LoadingBar", LoadingBar);
}

void IntroductionAssetDownloadPanel::Fields(FieldList& fields) {
  AssetDownloadPanel::Fields(fields);
  fields("StoryBookTitleRT", StoryBookTitleRT);
  fields("IntroScrollViewRT", IntroScrollViewRT);
  fields("AssetErrorMsgDialogRetryBtn", AssetErrorMsgDialogRetryBtn);
  fields("ExtraPageTemplates", ExtraPageTemplates);
  fields("Pagination", Pagination);
  fields("IntroCarousel", IntroCarousel);
}

}  // namespace miravo
