/*
 * Checks stored screen templates against what the code that uses them looks up: child paths, tags,
 * component types and serialized references. The fixture registers the component types, then each
 * test loads templates through `Screen`, which reads the common storybook's folder, or through
 * `Resources` for the built-in canvas. Most checks read the stored root directly with `At` and
 * `TagsBelow` and run no frames. The last test also instantiates one template and runs it, because
 * a fill that changes over time can't be read from stored data.
 */
#include <set>

#include "content/tags/SceneObjectTag.h"
#include "lensview/areacarousel/RududAvurFilterCellController.h"
#include "lensview/areacarousel/SelvikFilterCellController.h"
#include "lensview/choosemagic/ChooseMagicUIPanel.h"
#include "lensview/choosemagic/RududAvurChooseMagicController.h"
#include "lensview/choosemagic/RududAvurMagicCellController.h"
#include "lensview/effecttoggles/RududAvurEffectCellController.h"
#include "lensview/effecttoggles/SelvikEffectCellController.h"
#include "lensview/playperiod/RududAvurInvokePeriodIndicator.h"
#include "lensview/preview/LensViewMediaPreviewUIPanelV2.h"
#include "platform/media/video/VideoPlayer.h"
#include "platform/motion/timeline/TimelineDirector.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/widgets/controls/Carousel.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/graphics/RoundedImage.h"
#include "shell/ShellComponents.h"
#include "shell/composition/ModuleLaunch.h"
#include "support/AppTest.h"
#include "ui/UiComponents.h"
#include "ui/download/AssetDownloadPanel.h"
#include "ui/download/AssetPreBundleDownloadView.h"
#include "ui/download/DownloadComponents.h"
#include "ui/download/ResourcesAAppInitView.h"
#include "ui/landing/LandingComponents.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;

/// The object at a path of names below `root`, stored objects being read-only; none if absent.
const SceneObject* At(const SceneObject& root, std::string_view path) {
  // Each turn takes one name off the front of the path. "Window/Label" first looks for "Window"
  // and leaves "Label", then looks for "Label" and leaves nothing, which ends the loop. An empty
  // path never enters the loop and gives `root` itself, which the checks on a template's top
  // object rely on.
  const SceneObject* object = &root;
  while (object && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* child = nullptr;
    // There is no early exit, so among siblings of the same name the last one is taken.
    for (const auto& candidate : object->Children()) {
      if (candidate->Name() == name) child = candidate.Get();
    }
    // A name that isn't found makes this null, and the loop condition then ends the walk, so the
    // rest of the path is not looked at.
    object = child;
    path = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  }
  return object;
}

std::set<std::string> TagsBelow(const SceneObject& root) {
  std::set<std::string> tags;
  // Inactive objects count too, since a screen may store parts of itself switched off. The set
  // merges a tag that several objects carry, so the result says which tags exist, not how often.
  for (const auto& tag : root.GetComponentsInChildren<SceneObjectTag>(Inactive::Included)) {
    tags.insert(tag->Tags.begin(), tag->Tags.end());
  }
  return tags;
}

/// The common storybook's assets as its bundle holds them. Its pictures are the built-in ones,
/// drawn from the same SVG files; one that only the sample build draws is a blank pixel here.
class CommonAssets : public AssetLibrary {
 public:
  explicit CommonAssets(const fs::path& source)
      : _source(source / "sample/park/storybooks/common/assets"), _pictures(source / "resources") {}

  // Tries the storybook's own file first, then the built-in picture, then a drawing. Only PNG
  // paths get past the first step, so a missing template or other file is reported as missing at
  // once.
  std::optional<std::string> ReadFile(const std::string& path) override {
    auto bytes = _source.ReadFile(path);
    if (bytes || !path.ends_with(".png")) return bytes;
    if (auto builtIn = _pictures.ReadFile(path)) return builtIn;
    // Swaps the four characters of ".png" for ".svg": "UI/a.png" is looked up as "UI/a.svg".
    const std::string drawing = path.substr(0, path.size() - 4) + ".svg";
    // The drawing's content is not used, only its presence. Without this check a misspelt picture
    // path would get a blank pixel and the mistake would go unnoticed.
    if (!_source.ReadFile(drawing)) return std::nullopt;
    return EncodePng(Bitmap(1, 1));
  }

 private:
  FolderAssets _source;
  FolderAssets _pictures;
};

class ScreenTemplatesTest : public AppTest {
 protected:
  // Runs before the body of each test, so the component types are known by the time a template
  // that names them is loaded. A template with components from another module needs that module's
  // registration added here.
  ScreenTemplatesTest() {
    ModuleLaunch::RegisterComponents();
    RegisterShellComponents();
    RegisterUiComponents();
    RegisterDownloadComponents();
    RegisterLandingComponents();
  }

  Ref<Template> Screen(const std::string& path) { return _common->Load<Template>(path); }

  // Built before the constructor's body runs, which does no harm to the order above: it only sets
  // up the folders, and templates are read later, through `Screen`.
  Ref<AssetLibrary> _common = Make<CommonAssets>(SourceFolder());
};

TEST_F(ScreenTemplatesTest, EachScreenHasTheChildrenAndTagsThatItsPanelBindsBy) {
  struct Case {
    std::string path;
    // Slash-separated names below the template's root, in the form that `At` takes.
    std::vector<std::string> children;
    // The complete set of tags in the template, not a selection. An empty set states that the
    // template has none.
    std::set<std::string> tags;
  };
  const Case cases[] = {
      {"UI/Panels/ErrorPanel.prefab",
       {},
       {"ErrorPanel_Title", "ErrorPanel_Message", "ErrorPanel_YesButton", "ErrorPanel_NoButton",
        "ErrorPanel_CloseButton", "ErrorPanel_Blocker"}},
      {"UI/Panels/LandingPage.prefab",
       {"Container/SafeArea/HelpButton", "Container/SafeArea/HomeButton",
        "Container/SafeArea/Content/BottomPanel/StartButtonPanel/Start Button",
        "Container/SafeArea/Content/BottomPanel/GuestGroup",
        "Container/SafeArea/Content/BottomPanel/StartButtonPanel/CollectibleButton/progress"},
       {}},
      {"UI/Panels/LoadingPanel.prefab", {"Window/Label"}, {}},
      {"UI/Toasts/CollectedToast.prefab",
       {"SafeArea/Card"},
       {"Toast_CollectibleItem", "Toast_CheckItNowButton"}},
      {"UI/Panels/CollectionPage.prefab",
       {},
       {"CollectionPage_CloseButton", "CollectionPage_CollectibleItem"}},
      {"UI/Panels/CollectibleCompletePage.prefab",
       {},
       {"CollectibleCompletePage_CheckItNowButton", "CollectibleCompletePage_CloseButton"}},
      {"UI/Panels/CollectibleLoadingPage.prefab", {}, {"Loading_CollectibleItem"}},
      {"UI/Panels/OutOfRangePage.prefab", {"Container/Bottom/ButtonObj/Button"}, {}},
      {"UI/Panels/SelvikIntroductionPage.prefab", {}, {"CloseButton"}},
      {"UI/Panels/FilterLocationMapPage.prefab",
       {"Container/SafeArea/Content/ButtonGroup/CloseBtn",
        "Container/SafeArea/Content/TitleGroup/DescriptionText",
        "Container/SafeArea/Content/MapGroup/Map/Mask/IntroductionMapInner/mapImage/mapIcons/"
        "iconCellRef/lensIcon",
        "Container/SafeArea/Content/MapGroup/Map/Mask/IntroductionMapInner/mapImage/mapIcons/"
        "iconCellRef/highlightRingGroup",
        "Container/SafeArea/Content/MapGroup/Map/Mask/IntroductionMapInner/mapImage/mapIcons/"
        "iconCellRef/completeGroup/Checkbox"},
       {}},
      {"UI/Panels/GameLandingPage.prefab",
       {"Container/SafeArea/HelpButton", "Container/SafeArea/HomeButton",
        "Container/SafeArea/Content/BottomPanel/StartButtonPanel/Start Button"},
       {}},
  };
  for (const Case& screen : cases) {
    const Ref<Template> stored = Screen(screen.path);
    for (const std::string& child : screen.children) {
      const SceneObject* found = At(stored->Root(), child);
      // Ends the whole test at the first absent child, because `found` is dereferenced just below.
      ASSERT_NE(found, nullptr) << screen.path << ": " << child;
      // The last letters of the path decide whether a `Button` is required. "Start Button" and
      // "CollectibleButton/progress" must have one, while "ButtonGroup/CloseBtn" ends in neither
      // word and only has to exist.
      if (child.ends_with("Button") || child.ends_with("progress")) {
        EXPECT_NE(found->GetComponent<Button>(), nullptr) << screen.path << ": " << child;
      }
    }
    // Compares for equality, so a tag added to a template fails here just as a removed one does,
    // until the table is changed with it.
    EXPECT_EQ(TagsBelow(stored->Root()), screen.tags) << screen.path;
  }
}

TEST_F(ScreenTemplatesTest, BothDownloadViewsHaveEveryWidgetThatTheyDrive) {
  // Turns each reference into whether it is set. Comparing the whole list lets a failure show the
  // position of the gap: false in second place means `ErrorMsgDialogTitle`. Both panel types pass
  // through this one list.
  const auto widgets = [](const AssetDownloadPanel& panel) {
    return std::vector<bool>{!!panel.ErrorMsgDialogRectTransform,
                             !!panel.ErrorMsgDialogTitle,
                             !!panel.ErrorMsgDialogContent,
                             !!panel.ErrorMsgDialogRetryBtn,
                             !!panel.HomeBtn,
                             !!panel.StatusText,
                             !!panel.LoadingBar};
  };
  // One entry for each widget in the list above. Vectors of different lengths are unequal, so the
  // count must change along with the list.
  const std::vector<bool> all(7, true);

  const Ref<Template> appInit = Resources().Load<Template>("UI/AppInitCanvas.prefab");
  ASSERT_NE(appInit->Root().GetComponent<ResourcesAAppInitView>(), nullptr);
  const auto held = appInit->Root().GetComponent<AssetDownloadPanel>();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(widgets(*held), all);

  const Ref<Template> preDownload = Screen("UI/Panels/PreDownloadPanel.prefab");
  ASSERT_NE(preDownload->Root().GetComponent<AssetPreBundleDownloadView>(), nullptr);
  const auto intro = preDownload->Root().GetComponent<IntroductionAssetDownloadPanel>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(widgets(*intro), all);
  EXPECT_TRUE(intro->StoryBookTitleRT && intro->IntroScrollViewRT &&
              intro->AssetErrorMsgDialogRetryBtn && intro->IntroCarousel);
  // The dot that is copied is no dot itself, and the carousel has a place for the copies.
  ASSERT_NE(intro->Pagination, nullptr);
  // Looks at the object's own switch, not at whether its parents are active.
  EXPECT_FALSE(intro->Pagination->Owner().IsActiveSelf());
  // The count alone would accept empty slots, so the loop after it checks that each one refers to
  // something.
  EXPECT_EQ(intro->ExtraPageTemplates.size(), 3u);
  for (const auto& page : intro->ExtraPageTemplates) ASSERT_NE(page, nullptr);
}

TEST_F(ScreenTemplatesTest, ThePreviewPageHoldsEveryWidgetOfBothLayouts) {
  const Ref<Template> stored = Screen("UI/Panels/MediaPreviewPage.prefab");
  const auto page = stored->Root().GetComponent<LensViewMediaPreviewUIPanelV2>();
  ASSERT_NE(page, nullptr);
  // Both layouts go through the same condition. It is a single chain, so a failure says that some
  // reference is unset but not which one.
  for (const MediaPreviewUiReference* holder :
       {&page->portraitUiReference, &page->landscapeUiReference}) {
    EXPECT_TRUE(holder->rootRt && holder->previewImage && holder->previewVideoParentRt &&
                holder->previewMediaPlayer && holder->previewButtonGroupRt && holder->retakeBtn &&
                holder->shareBtn && holder->toastMessageGroup && holder->savedToAlbumToastRt &&
                holder->notAllowAlbumAccessToastRt && holder->captureFlashRt);
  }
  // The loop above would also pass if both layouts referred to the same objects, so the two roots
  // are compared as well.
  EXPECT_NE(page->portraitUiReference.rootRt, page->landscapeUiReference.rootRt);
}

TEST_F(ScreenTemplatesTest, TheAreaWidgetsHoldWhatTheirControllersBind) {
  // The last argument is an empty reference that serves only to carry a type: `Ref<Button>()`
  // makes `Get()` a `Button*`, and `T` becomes `Button`. `Get()` stands inside `decltype`, so it
  // is not called. A path that leads nowhere gives false, like a missing component.
  const auto has = [](const SceneObject& root, std::string_view path, auto component) {
    const SceneObject* found = At(root, path);
    using T = std::remove_pointer_t<decltype(component.Get())>;
    return found && found->GetComponent<T>() != nullptr;
  };
  const Ref<Template> panel = Screen("UI/Panels/ChooseMagicPanel.prefab");
  const SceneObject& menu = panel->Root();
  EXPECT_TRUE(has(menu, "", Ref<ChooseMagicUIPanel>()));
  for (const char* button :
       {"Container/SafeArea/Top/BackButton", "Container/SafeArea/Top/HelpButton",
        "Container/SafeArea/Bottom/ChooseMagicButton"}) {
    EXPECT_TRUE(has(menu, button, Ref<Button>())) << button;
  }
  EXPECT_TRUE(has(menu, "Container/SafeArea/Magics", Ref<Carousel>()));
  EXPECT_TRUE(has(menu, "Container/SafeArea/Magics", Ref<RududAvurChooseMagicController>()));

  const Ref<Template> card = Screen("UI/Shared/MagicCard.prefab");
  EXPECT_TRUE(has(card->Root(), "", Ref<RududAvurMagicCellController>()));
  // The paths come from the controller's own constants, so a renamed child in the template fails
  // here without a second copy of the name to keep in step.
  EXPECT_TRUE(has(card->Root(), RududAvurMagicCellController::ContainerPath, Ref<Button>()));
  EXPECT_TRUE(has(card->Root(), RududAvurMagicCellController::PreviewImagePath, Ref<Image>()));
  // Only the object's presence is checked, as no component is asked of the group.
  EXPECT_TRUE(At(card->Root(), RududAvurMagicCellController::PreviewVideoGroupPath));
  EXPECT_TRUE(
      has(card->Root(), RududAvurMagicCellController::PreviewVideoPath, Ref<VideoPlayer>()));

  const Ref<Template> magicCell = Screen("UI/Shared/MagicLensCell.prefab");
  const Ref<Template> venueCell = Screen("UI/Shared/VenueLensCell.prefab");
  // What the two worlds' cells share is checked together; the controllers, which differ, follow
  // one by one.
  for (const Ref<Template>& cell : {magicCell, venueCell}) {
    EXPECT_TRUE(has(cell->Root(), "", Ref<RoundedImage>()));
    EXPECT_TRUE(has(cell->Root(), "", Ref<Button>()));
  }
  EXPECT_TRUE(has(magicCell->Root(), "", Ref<RududAvurFilterCellController>()));
  EXPECT_TRUE(has(venueCell->Root(), "", Ref<SelvikFilterCellController>()));

  const Ref<Template> magicEffect = Screen("UI/Shared/MagicEffectCell.prefab");
  const Ref<Template> venueEffect = Screen("UI/Shared/VenueEffectCell.prefab");
  for (const Ref<Template>& cell : {magicEffect, venueEffect}) {
    EXPECT_TRUE(has(cell->Root(), "", Ref<Toggle>()));
    EXPECT_TRUE(has(cell->Root(), EffectToggleCell::ImageName, Ref<Image>()));
  }
  EXPECT_TRUE(has(magicEffect->Root(), "", Ref<RududAvurEffectCellController>()));
  EXPECT_TRUE(has(venueEffect->Root(), "", Ref<SelvikEffectCellController>()));

  // The ring's animator fills the ring's image as an effect's timeline starts.
  const Ref<SceneObject> ring = Instantiate(*Screen("UI/Shared/PlayPeriodRing.prefab"));
  // A timeline of two seconds with no tracks, which supplies a running time and nothing else. The
  // same 2 is handed to `Show` as the period.
  const auto timeline = Build(R"({"TimelineDirector": {"timeline": {"duration": 2, "tracks": []},
                                                        "playOnAwake": false}})")
                            ->GetComponent<TimelineDirector>();
  ring->GetComponent<RududAvurInvokePeriodIndicator>()->Show(timeline, 2);
  RunFrames(8);
  // The bounds are wide on purpose of the check: above 0.2 the fill has clearly begun, and below 1
  // it has not finished, without tying the test to an exact value.
  const float fill = ring->Find("Fill")->GetComponent<Image>()->FillAmount();
  EXPECT_GT(fill, 0.2F);
  EXPECT_LT(fill, 1);
}

}  // namespace
}  // namespace miravo
