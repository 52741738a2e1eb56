#include "ar/start/IArStarterService.h"
#include "gameplay/collectible/ICollectibleNativeService.h"
#include "gameplay/collectible/ICollectibleService.h"
#include "gameplay/flags/IFeatureFlagService.h"
#include "hostbridge/login/ILogInNativeService.h"
#include "ui/download/ScreenScene.h"
#include "ui/landing/LandingUIPanelV2.h"

namespace miravo {
namespace {

// Counts the starts and does nothing else, so a start neither succeeds nor fails until a test
// raises OnStartFailed.
struct FakeArStarter : Service<IArStarterService> {
  void StartArScene() override { ++starts; }
  bool HasLensView() const override { return hasLensView; }
  int starts = 0;
  bool hasLensView = true;
};

struct FakeFeatureFlags : Service<IFeatureFlagService> {
  bool IsLoaded() const override { return isLoaded; }
  // Gives no for each feature while the flags are not loaded, even with isCollectibleOn set, and
  // afterwards yes for the collectible feature alone.
  bool IsFeatureEnabled(std::string_view featureName) const override {
    return isLoaded && featureName == FeatureFlagIds::Collectible && isCollectibleOn;
  }
  bool isLoaded = true;
  bool isCollectibleOn = false;
};

/// A host that answers whether the visitor is logged in, and counts the logins it is asked for.
struct FakeLogIn : Service<ILogInNativeService> {
  Event<bool>& OnIsLoggedInResponse() override { return isLoggedInResponse; }
  Event<const LoginResponseDTO&>& OnLoginResultResponse() override { return loginResult; }
  // Stays silent: the login state is given only by the awaitable request below, and
  // isLoggedInResponse is not raised by this fake.
  void RequestIsLoggedIn() override {}
  Task<bool> RequestIsLoggedInAsync() override { return TaskOf(isLoggedIn); }
  void DoLogin() override { ++logins; }
  // Runs the listeners within the call and fills in nothing but the code. The page has to be open
  // already to hear it.
  void Answer(std::string code) { loginResult.Raise(LoginResponseDTO{.code = std::move(code)}); }

  Event<bool> isLoggedInResponse;
  Event<const LoginResponseDTO&> loginResult;
  bool isLoggedIn = true;
  int logins = 0;
};

/// Counts the collectible calls that the landing page makes, of both services.
struct CollectibleCalls {
  int configLoads = 0;
  int fetches = 0;
};

struct FakeCollectibleService : Service<ICollectibleService> {
  // Keeps a reference to the fixture's counters, which therefore have to outlive this fake.
  explicit FakeCollectibleService(CollectibleCalls& calls) : calls(calls) {}
  const std::string& ToastCollectionId() const override { return none; }
  void LoadCollectibleConfig() override { ++calls.configLoads; }
  std::optional<CollectibleItemModel> GetCollectibleItemByName(std::string_view) const override {
    return std::nullopt;
  }
  std::optional<CollectibleItemModel> GetCollectibleItemByFilterId(
      std::string_view) const override {
    return std::nullopt;
  }
  const std::vector<CollectibleItem>& GetCollectibles() const override { return items; }

  CollectibleCalls& calls;
  std::string none;
  std::vector<CollectibleItem> items;
};

struct FakeCollectibleHost : Service<ICollectibleNativeService> {
  explicit FakeCollectibleHost(CollectibleCalls& calls) : calls(calls) {}
  // This event and the one for updates are the same object. No test raises it, so the page gets no
  // collectibles back.
  Event<const std::optional<CollectiblesDTO>&>& OnSetCollectiblesResponse() override {
    return answered;
  }
  Event<const std::optional<CollectiblesDTO>&>& OnUpdateCollectibleResponse() override {
    return answered;
  }
  const std::string& OnProgressCollectibleId() const override { return none; }
  Task<std::string> LoadCollectibleConfig() override { return TaskOf(std::string()); }
  // This is no coroutine, so the fetch is counted at the call itself, whether or not the returned
  // task is awaited.
  Task<> GetCollectiblesRequest() override {
    ++calls.fetches;
    return Task<>();
  }
  Task<> PostCollectiblesRequest(std::string, std::string) override { return Task<>(); }

  CollectibleCalls& calls;
  Event<const std::optional<CollectiblesDTO>&> answered;
  std::string none;
};

/// Serves the error-message mapping from its text.
struct FakeConfigLoader : Service<IConfigLoader> {
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
    return TaskOf(type->parse(errorMessageMapping, "errorMessageMapping"));
  }
  // The levels are endpoint, status code and error code, with "Default" standing in for codes that
  // are not listed. Under Login, 401 has a title and a yes button, 418 has a title alone, and
  // other codes have no entry, which leads the page to UnexpectedError.
  std::string errorMessageMapping = R"({"Endpoints": {
    "Login": {"ErrorStatusCodes": {
      "401": {"ErrorCodes": {"Default": {"Title": "LOGIN_EXPIRED", "YesButtonText": "RETRY"}}},
      "418": {"ErrorCodes": {"Default": {"Title": "LOGIN_TEAPOT"}}}}},
    "Confirmation": {"ErrorStatusCodes": {
      "Default": {"ErrorCodes": {"Default": {"Title": "LEAVE"}}}}},
    "UnexpectedError": {"ErrorStatusCodes": {
      "Default": {"ErrorCodes": {"Default": {"Title": "UNEXPECTED"}}}}}}})";
};

/// Stands for the error panel, and keeps the message it is shown with.
struct ErrorProbePanel : UIPanel {
  // The cast throws when the panel is shown with anything but an ErrorMessage, so a wrong payload
  // cannot pass unnoticed.
  void Setup(std::any data) override { message = std::any_cast<ErrorMessage>(data); }
  ErrorMessage message;
};

class LandingTest : public ScreenSceneTest<> {
 protected:
  LandingTest() {
    WriteFile("UI/Landing.prefab", R"({"RectTransform": {}, "LandingUIPanelV2": {}, "children": [
      {"name": "Container", "RectTransform": {}, "children": [
        {"name": "SafeArea", "RectTransform": {}, "children": [
          {"name": "HelpButton", "Button": {}},
          {"name": "HomeButton", "Button": {}},
          {"name": "Content", "RectTransform": {}, "children": [
            {"name": "BottomPanel", "RectTransform": {}, "children": [
              {"name": "GuestGroup", "RectTransform": {}},
              {"name": "StartButtonPanel", "RectTransform": {}, "children": [
                {"name": "Start Button", "Button": {}},
                {"name": "CollectibleButton", "RectTransform": {}, "children": [
                  {"name": "progress", "Button": {}}]}]}]}]}]}]}]})");
    // The introduction and collection panels are blank, since the tests only ask which panel is on
    // top. Their ids, as the tests compare them, match the file names: "Intro" for
    // UI/Intro.prefab.
    WriteFile("UI/Intro.prefab", R"({"RectTransform": {}, "BlankUIPanel": {}})");
    WriteFile("UI/Collection.prefab", R"({"RectTransform": {}, "BlankUIPanel": {}})");
    WriteFile("UI/Error.prefab", R"({"RectTransform": {}, "ErrorProbePanel": {}})");
    // The component is defined in this test, so it has to be registered here before
    // UI/Error.prefab can name it.
    AppWide<ComponentRegistry>().Add<ErrorProbePanel>();
  }

  // Builds the scene with or without two groups of services, shows the landing page and keeps it
  // in _landing. The feature flags and the login are bound in either case. It returns void because
  // ASSERT_TRUE can only be used in such a function; a failure there leaves Open but not the
  // calling test.
  void Open(bool withAr = true, bool withCollectibles = true) {
    StartScene({.configLoader = _config, .bind = [=, this](Container& container) {
                  container.BindInstance(_flags).As<IFeatureFlagService>();
                  container.BindInstance(_login).As<ILogInNativeService>();
                  if (withAr) container.BindInstance(_ar).As<IArStarterService>();
                  if (withCollectibles) {
                    container.BindInstance(_collectibleService).As<ICollectibleService>();
                    container.BindInstance(_collectibleHost).As<ICollectibleNativeService>();
                  }
                }});
    Await(Get<IUIManager>()->ShowPanel(UiPanelType::LANDING_PAGE));
    // Some of the page's work comes after it is shown: the quick start, for one, happens a frame
    // later.
    RunFrames(2);
    _landing = Get<IUIManager>()->CurrentPanel().As<LandingUIPanelV2>();
    ASSERT_TRUE(_landing);
  }

  // Looks in the stored landing page and not in the current panel, so it still finds the buttons
  // while another panel lies on top.
  Ref<Button> ButtonAt(std::string_view path) const {
    return _landing->Owner().Find(path)->GetComponent<Button>();
  }
  // Needs an open panel, as the current one is used without a check.
  std::string CurrentPanelId() const { return Get<IUIManager>()->CurrentPanel()->Id(); }

  Ref<FakeArStarter> _ar = Make<FakeArStarter>();
  Ref<FakeFeatureFlags> _flags = Make<FakeFeatureFlags>();
  Ref<FakeLogIn> _login = Make<FakeLogIn>();
  // Declared before the two fakes that take a reference to it: members are built in order of
  // declaration and destroyed in reverse.
  CollectibleCalls _collectibles;
  Ref<FakeCollectibleService> _collectibleService = Make<FakeCollectibleService>(_collectibles);
  Ref<FakeCollectibleHost> _collectibleHost = Make<FakeCollectibleHost>(_collectibles);
  Ref<FakeConfigLoader> _config = Make<FakeConfigLoader>();
  Ref<LandingUIPanelV2> _landing;
};

TEST_F(LandingTest, StartHandsOverToTheArStartAndStaysOffUntilAPanelAboveClosesOrItFails) {
  Open();
  const auto start = ButtonAt(LandingUIPanelV2::StartButtonPath);
  EXPECT_FALSE(_landing->Owner().Find(LandingUIPanelV2::GuestGroupPath)->IsActiveSelf());
  start->OnClick.Raise();
  EXPECT_EQ(_ar->starts, 1);
  EXPECT_FALSE(start->IsInteractable());

  ButtonAt(LandingUIPanelV2::HelpButtonPath)->OnClick.Raise();
  RunFrames(2);
  EXPECT_EQ(CurrentPanelId(), "Intro");
  // No start has failed here, so closing the upper panel is what has to bring the button back.
  Await(Get<IUIManager>()->CloseTopPanel());
  EXPECT_TRUE(start->IsInteractable());

  // A start that ends in an error shows nothing, so the button comes back at once.
  start->OnClick.Raise();
  EXPECT_FALSE(start->IsInteractable());
  _ar->OnStartFailed.Raise();
  EXPECT_TRUE(start->IsInteractable());
}

TEST_F(LandingTest, WithoutCollectiblesItAsksForNoLoginAndItsCollectibleButtonDoesNothing) {
  Open();
  RunFrames(2);
  EXPECT_EQ(_login->logins, 0);
  EXPECT_EQ(_collectibles.configLoads, 0);
  EXPECT_EQ(_collectibles.fetches, 0);
  // The button itself can be pressed; what is checked is that no collection panel opens while the
  // feature is off.
  ButtonAt(LandingUIPanelV2::CollectibleButtonPath)->OnClick.Raise();
  RunFrames(2);
  EXPECT_EQ(CurrentPanelId(), "Landing");
}

TEST_F(LandingTest, WithCollectiblesItFetchesThemForAVisitorWhoIsLoggedInAndLogsInTheOthers) {
  _flags->isCollectibleOn = true;
  // The feature is on but the flags have not arrived, so the page has to hold back instead of
  // taking the first "no" as final.
  _flags->isLoaded = false;
  Open();
  EXPECT_EQ(_collectibles.configLoads, 0);
  // The test raises no event for this change, so the page has to notice it by itself in the next
  // frames.
  _flags->isLoaded = true;
  RunFrames(2);
  EXPECT_EQ(_collectibles.configLoads, 1);
  EXPECT_EQ(_collectibles.fetches, 1);
  EXPECT_EQ(_login->logins, 0);
  ButtonAt(LandingUIPanelV2::CollectibleButtonPath)->OnClick.Raise();
  RunFrames(2);
  EXPECT_EQ(CurrentPanelId(), "Collection");

  // The second half runs in a new scene, but the fakes and their counters carry on, so the one
  // fetch from above is still counted.
  LoadScene();
  _login->isLoggedIn = false;
  Open();
  EXPECT_EQ(_login->logins, 1);
  EXPECT_EQ(_collectibles.fetches, 1);
  // The fetch follows at once, without a frame in between, and takes the total from 1 to 2.
  _login->Answer("200");
  EXPECT_EQ(_collectibles.fetches, 2);
}

TEST_F(LandingTest, AFailedLoginOffersWhatTheErrorMappingSaysEvenUnderAnotherPanel) {
  Open();
  ButtonAt(LandingUIPanelV2::HelpButtonPath)->OnClick.Raise();
  RunFrames(2);
  // An empty title means that no panel is expected. 401 offers another login, 418 shows nothing
  // although it has a title, and 502 falls back to the unexpected error.
  const struct {
    std::string code;
    std::optional<std::string> title;
    bool offersLogin;
  } cases[] = {
      {"401", "LOGIN_EXPIRED", true},
      {"418", std::nullopt, false},
      {"502", "UNEXPECTED", false},
  };
  for (const auto& [code, title, offersLogin] : cases) {
    // Taken anew in each round, because the yes action of an earlier case may already have added a
    // login.
    const int logins = _login->logins;
    _login->Answer(code);
    RunFrames(2);
    EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Login failed with code: " + code));
    if (!title) {
      EXPECT_EQ(CurrentPanelId(), "Intro") << code;
      continue;
    }
    const auto panel = Get<IUIManager>()->CurrentPanel().As<ErrorProbePanel>();
    ASSERT_TRUE(panel) << code;
    EXPECT_EQ(panel->message.Title, title);
    ASSERT_TRUE(panel->message.YesAction);
    // The action is called directly, as the probe panel has no buttons. It asks for a login after
    // 401 and opens the question about leaving after 502.
    panel->message.YesAction();
    RunFrames(2);
    EXPECT_EQ(_login->logins, logins + (offersLogin ? 1 : 0)) << code;
    if (!offersLogin) {
      // The unexpected error's one button asks whether to leave.
      EXPECT_EQ(Get<IUIManager>()->CurrentPanel().As<ErrorProbePanel>()->message.Title, "LEAVE");
    }
    EXPECT_EQ(static_cast<bool>(panel->message.NoAction), offersLogin) << code;
    // Closes whatever this case opened, so the next one starts with the introduction on top again.
    // The 418 case opens nothing and skips this.
    Await(Get<IUIManager>()->ClosePanelTil(std::string("Intro")));
  }
}

TEST_F(LandingTest, AMappingWithoutTheLoginErrorsIsLoggedAndShowsNothing) {
  // Without a Login endpoint the page cannot tell what to offer. It must log that and stay as it
  // is, even though UnexpectedError is present.
  _config->errorMessageMapping = R"({"Endpoints": {"UnexpectedError": {"ErrorStatusCodes": {
      "Default": {"ErrorCodes": {"Default": {"Title": "UNEXPECTED"}}}}}}})";
  Open();
  _login->Answer("401");
  RunFrames(2);
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Login failed with message: False"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no entry 'Login'")));
  EXPECT_EQ(CurrentPanelId(), "Landing");
}

TEST_F(LandingTest, QuickStartStartsTheArFlowAFrameAfterOpening) {
  // Set before Open, so that the page finds it when it is shown. The two frames that Open runs
  // cover the frame of delay.
  _setting->QuickStart = true;
  Open();
  EXPECT_EQ(_ar->starts, 1);
  EXPECT_FALSE(ButtonAt(LandingUIPanelV2::StartButtonPath)->IsInteractable());
  EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("[RapidDebug] Skipped landing page"));
}

TEST_F(LandingTest, AStorybookWithoutTheServicesOfItsButtonsLogsWhatIsMissing) {
  // With the feature on, the page needs the collectible services and has to report that they are
  // not bound.
  _flags->isCollectibleOn = true;
  Open(false, false);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("binds no collectible services")));
  // A visitor cannot press a start that has nothing behind it; a press by other means says why.
  EXPECT_FALSE(ButtonAt(LandingUIPanelV2::StartButtonPath)->IsInteractable());
  // Raising the event goes round the button's disabled state, so the handler runs as it would for
  // a press made in code.
  ButtonAt(LandingUIPanelV2::StartButtonPath)->OnClick.Raise();
  // The earlier TakeErrors call has already taken the first error, so only the new one is expected
  // here.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("binds no AR start")));
  EXPECT_EQ(_login->logins, 0);
}

TEST_F(LandingTest, AStorybookWithTheArStartButNoEditionOffersNoStart) {
  _ar->hasLensView = false;
  Open();
  EXPECT_FALSE(ButtonAt(LandingUIPanelV2::StartButtonPath)->IsInteractable());
  // A failed start normally gives the button back; with no lens view to start, it has to stay off.
  _ar->OnStartFailed.Raise();
  EXPECT_FALSE(ButtonAt(LandingUIPanelV2::StartButtonPath)->IsInteractable());
  EXPECT_EQ(_ar->starts, 0);
}

}  // namespace
}  // namespace miravo
