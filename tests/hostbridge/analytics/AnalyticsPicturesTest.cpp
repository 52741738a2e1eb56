/*
 * Compares pictures of the analytics debug screens, the short notices and the full history, with
 * stored ones. The fixture switches the debug symbol on, fixes the clock and wraps a real relay in
 * the debug decorator, whose screens appear below the panel root. Events fired through the
 * decorator then fill both screens.
 */
#include "content/ContentComponents.h"
#include "content/resources/UiComponent.h"
#include "hostbridge/HostBridgeComponents.h"
#include "hostbridge/analytics/AADebugScreens.h"
#include "hostbridge/analytics/AAManager.h"
#include "hostbridge/analytics/DebugAAManagerDecorator.h"
#include "hostbridge/share/IMobileShareService.h"
#include "platform/core/loop/Clock.h"
#include "platform/device/Phone.h"
#include "platform/widgets/WidgetTest.h"

namespace miravo {
namespace {

// Stands in for sharing, which the decorator needs to be built but the pictures never use. The
// events are members because the accessors return references.
class NoShare : public Object, public IMobileShareService {
 public:
  Event<const MediaShareParam&>& OnShareImageComplete() override { return _image; }
  Event<const MediaShareParam&>& OnShareVideoComplete() override { return _video; }
  void ShareVideo(std::string, std::string) override {}
  void ShareImage(Ref<Texture>, std::string) override {}
  void ShareAAJson(std::string) override {}

 private:
  Event<const MediaShareParam&> _image;
  Event<const MediaShareParam&> _video;
};

/// The debug screens of the analytics relay, on a phone's screen.
class AnalyticsPictures : public WithWidgets<PictureTest> {
 protected:
  AnalyticsPictures() : WithWidgets(360, 640) {
    // Without this symbol the decorator makes no screens, so it has to be set before Initialize.
    WriteFile("Settings.json", R"({"DebugSymbols": {"DEBUG_ADOBE_ANALYTICS": true}})");
    AppWide<Phone>().persistentDataPath = Folder();
    // History entries carry the time at which they were fired, so a fixed clock keeps the pictures
    // the same from run to run.
    AppWide<Clock>().SetUtcNow(*ParseDateTime("2025-08-14T02:30:00"));
    RegisterContentComponents();
    RegisterHostBridgeComponents();

    const auto panels = Show(R"({"name": "Panels", "RectTransform": {}})");
    const auto ui = panels->AddComponent<UiComponent>();
    // The debug screens are placed below this transform, so it must be set before the decorator is
    // initialized.
    ui->PanelRoot = panels->GetComponent<RectTransform>();
    const auto storybook =
        Make<StoryBookConfig>(FromJson<StoryBookConfig>(R"({"Wildcards": {"World": "harbour"}})"));
    _decorator =
        Make<DebugAAManagerDecorator>(Make<AAManager>(storybook), Make<NoShare>(), storybook, ui);
    _decorator->Initialize();
  }

  void Fire(std::string trackType, std::string name, std::string category) {
    ValueContent record;
    record.trackType = std::move(trackType);
    record.name = std::move(name);
    record.data->category = std::move(category);
    // The record is a named variable because its wildcards are replaced in place:
    // "<World>_lens_view" becomes "harbour_lens_view".
    _decorator->FireAnalyticEvent(record);
  }

  Ref<DebugAAManagerDecorator> _decorator;
};

TEST_F(AnalyticsPictures, NoticesAndTheHistory) {
  Fire("state", "<World>_lens_view", "<World>");
  Fire("action", "<World>_photo_taken", "capture");
  RunFrames();
  ExpectPicture(Screenshot(), "AnalyticsNotices");

  AppWide<SceneManager>().FindComponent<AADebugEntryPoint>()->ToggleDetailPanel(true);
  RunFrames(2);
  ExpectPicture(Screenshot(), "AnalyticsHistory");
}

}  // namespace
}  // namespace miravo
