/*
 * Asks whether to leave the storybook and follows both answers: yes closes the panel and stays, no
 * goes to the client-start scene and tells the host to close. The texts of the question come from
 * an error-message mapping, and the panel keeps the message it is shown with, so that the tests
 * can call its two actions directly.
 */
#include "content/config/IConfigLoader.h"
#include "shell/lifecycle/AppLifeCycleManager.h"
#include "ui/download/ScreenScene.h"
#include "ui/error/ErrorMessage.h"

namespace miravo {
namespace {

using testing::Not;

/// Serves the error-message mapping from its text.
struct MappingLoader : Service<IConfigLoader> {
  // Parses the text anew at each call, so a test can change the mapping after the scene has
  // started.
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
    return TaskOf(type->parse(text, "errorMessageMapping"));
  }
  std::string text = R"({"Endpoints": {"Confirmation": {"ErrorStatusCodes": {
    "Default": {"ErrorCodes": {"Default": {"Title": "LEAVE_TITLE", "YesButtonText": "STAY"}}}}}}})";
};

/// Stands for the error panel, and keeps the message it is shown with.
struct QuestionPanel : UIPanel {
  // Throws if the panel is set up with anything other than an ErrorMessage, so a wrong type does
  // not go unnoticed.
  void Setup(std::any data) override { message = std::any_cast<ErrorMessage>(data); }
  ErrorMessage message;
};

/// The question whether to leave, asked in a storybook scene whose leave ends in "ClientStart".
class ConfirmationPanelTest : public ScreenSceneTest<> {
 protected:
  ConfirmationPanelTest() {
    AppWide<ComponentRegistry>().Add<QuestionPanel>();
    WriteFile("UI/Error.prefab", R"({"RectTransform": {}, "QuestionPanel": {}})");
    WriteFile("Scenes/ClientStart.scene", R"({"children": [{"name": "Starter"}]})");
    _setting->StoryBookConfig = Make<StoryBookConfig>(
        FromJson<StoryBookConfig>(R"({"SceneMapping": {"CLIENT_START": "ClientStart"}})"));
    // Comes last, so that the panel's prefab, the client-start scene and the scene mapping are in
    // place when the scene starts.
    StartScene({.configLoader = _loader});
  }

  Task<> Ask() { return Get<AppLifeCycleManager>()->ShowNavigateToBaseAppConfirmationPanel(); }
  Ref<QuestionPanel> Question() const {
    return Get<IUIManager>()->CurrentPanel().As<QuestionPanel>();
  }

  Ref<MappingLoader> _loader = Make<MappingLoader>();
};

TEST_F(ConfirmationPanelTest, YesStaysAndNoLeavesToTheHost) {
  Await(Ask());
  RunFrames(2);
  ASSERT_TRUE(Question());
  EXPECT_EQ(Question()->message.YesButtonText, "STAY");
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("LEAVE_TITLE"));
  Question()->message.YesAction();
  RunFrames(2);
  EXPECT_THAT(PanelRootChildren(), IsEmpty());
  // "CloseUnity" is what sets leaving apart from staying, so its absence matters here as much as
  // its presence after the second question.
  EXPECT_THAT(TakeSentActions(), Not(Contains("CloseUnity")));

  // The first answer has closed its panel, so the question is asked again for the other one.
  Await(Ask());
  RunFrames(2);
  Question()->message.NoAction();
  RunInRealTimeUntil([&] { return AppWide<SceneManager>().Current().name == "ClientStart"; });
  EXPECT_THAT(TakeSentActions(), Contains("CloseUnity"));
}

TEST_F(ConfirmationPanelTest, AMappingWithoutTheConfirmationShowsNothing) {
  _loader->text = R"({"Endpoints": {"Confirmation": {"ErrorStatusCodes": {}}}})";
  // The missing entry reaches the caller as an error, and no empty panel is left behind.
  EXPECT_THROW(Await(Ask()), KeyNotFoundError);
  RunFrames(2);
  EXPECT_THAT(PanelRootChildren(), IsEmpty());
}

}  // namespace
}  // namespace miravo
