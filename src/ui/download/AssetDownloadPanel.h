#pragma once

#include <vector>

#include "ui/framework/UIPanel.h"

namespace miravo {

class Carousel;
class RectTransform;
class Slider;
class Template;
class Text;
class Toggle;

/// The widgets of a download view, set on its template; the view drives them and this panel does
/// nothing by itself. The dialog, its retry button and the home button must be set; a view skips
/// the status text and the bar when they are not.
///
/// Template fields:
/// - `ErrorMsgDialogRectTransform`: the retry dialog, shown and hidden as a whole.
/// - `ErrorMsgDialogTitle`, `ErrorMsgDialogContent`: the dialog's texts.
/// - `ErrorMsgDialogRetryBtn`: the dialog's retry button.
/// - `HomeBtn`: leaves to the host app.
/// - `StatusText`: the status line.
/// - `LoadingBar`: a slider from 0 to 1 that shows the progress; make it not interactable.
class AssetDownloadPanel : public UIPanel {
 public:
  Ref<RectTransform> ErrorMsgDialogRectTransform;
  Ref<Text> ErrorMsgDialogTitle;
  Ref<Text> ErrorMsgDialogContent;
  Ref<Button> ErrorMsgDialogRetryBtn;
  Ref<Button> HomeBtn;
  Ref<Text> StatusText;
  Ref<Slider> LoadingBar;

  void Fields(FieldList& fields) override;
};

/// The widgets of the pre-download view, which also lets the visitor browse introduction pages
/// while the storybook downloads.
///
/// Template fields, besides those of `AssetDownloadPanel`:
/// - `StoryBookTitleRT`: the storybook's title; must be set, or no pages are made.
/// - `IntroScrollViewRT`: the carousel's rectangle, hidden until the download shows progress.
/// - `AssetErrorMsgDialogRetryBtn`: the retry button shown after a download error; must be set.
/// - `ExtraPageTemplates`: the templates of the carousel's pages, in order.
/// - `Pagination`: the toggle that is copied as one pagination dot per page; it is not a dot
///   itself, so keep it inactive.
/// - `IntroCarousel`: the carousel. Its `pagination` object holds the dots and a `ToggleGroup`.
class IntroductionAssetDownloadPanel : public AssetDownloadPanel {
 public:
  Ref<RectTransform> StoryBookTitleRT;
  Ref<RectTransform> IntroScrollViewRT;
  Ref<Button> AssetErrorMsgDialogRetryBtn;
  std::vector<Ref<Template>> ExtraPageTemplates;
  Ref<Toggle> Pagination;
  Ref<Carousel> IntroCarousel;

  void Fields(FieldList& fields) override;
};

}  // namespace miravo
