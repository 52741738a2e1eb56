/*
 * Follows an action from the event that triggers it to its effect. A hook picks its action for an
 * event, has the conditions evaluated and passes it to the router, which finds a handler by name;
 * the handler reads the parameter and acts on the phone, the panels or the stored preferences.
 * Recording doubles stand at the far end, so the tests compare what arrived there, together with
 * the errors logged on the way. Reading the errors also takes them, so each comparison covers only
 * what happened since the last one.
 */
#include "content/config/AppConfigModels.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/actions/EventActionHandlers.h"
#include "gameplay/actions/EventActionHook.h"
#include "gameplay/actions/EventActionRouter.h"
#include "gameplay/porta/Porta.h"
#include "platform/inject/Container.h"
#include "shell/storage/PrefsUtil.h"
#include "support/ConfigTest.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UIPanel.h"

namespace miravo {
namespace {

/// Says which URLs the module asked the phone to open.
struct RecordingSystem : Object, IPhoneSystem {
  bool IsInternetReachable() const override { return true; }
  bool IsLocationServiceEnabled() const override { return true; }
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

/// Notes each call that changes the stack, as "Name:argument".
class RecordingUIManager : public Service<IUIManager> {
 public:
  std::vector<std::string> calls;

  // The methods that do nothing here leave no note either, so a handler that went by panel type or
  // key instead of by name would show up as a missing entry.
  void Initialize() override {}
  Task<Ref<UIPanel>> ShowResourceDownloadCanvas() override { co_return nullptr; }
  void CloseResourceDownloadCanvas() override {}
  Task<Ref<UIPanel>> ShowPreDownloadPanelByKey(std::string) override { co_return nullptr; }
  void ClosePreDownloadPanelByKey() override {}
  Task<> ShowErrorPanel(ErrorMessage) override { co_return; }
  void CloseErrorPanel() override {}
  Task<> ShowLoadingPanel() override { co_return; }
  void CloseLoadingPanel() override {}
  Task<> ShowPanel(UiPanelType, bool, std::any) override { co_return; }
  Task<> ShowPanelByKey(std::string, bool, std::any) override { co_return; }
  Task<> ShowPanelByName(std::string name, bool allowMultiple, std::any) override {
    // The suffix appears only when several copies are allowed, so a plain "ShowPanelByName:Map"
    // also proves that the flag was false. The last argument is not noted.
    calls.push_back("ShowPanelByName:" + name + (allowMultiple ? ":multiple" : ""));
    co_return;
  }
  Ref<UIPanel> CurrentPanel() override { return nullptr; }
  bool IsStacked(UiPanelType) const override { return false; }
  // A call without an argument still gets the colon, so tests expect "CloseTopPanel:".
  Task<> CloseTopPanel() override { return Note("CloseTopPanel", ""); }
  Task<> ClosePanelTil(UiPanelType) override { co_return; }
  Task<> ClosePanelTil(std::string name) override { return Note("ClosePanelTil", name); }
  Task<> ClosePanelByName(std::string name) override { return Note("ClosePanelByName", name); }
  Task<> ClosePanelByKey(std::string) override { co_return; }
  Task<> DestroyAllPanels() override { return Note("DestroyAllPanels", ""); }

 private:
  // The strings are taken by value because a coroutine keeps its own copies of such parameters,
  // while a reference could dangle once the caller's string is gone.
  Task<> Note(std::string call, std::string name) {
    calls.push_back(call + ":" + name);
    co_return;
  }
};

/// A handler that notes what it is given; its name is set by the test.
class NotingHandler : public Service<IEventActionHandler> {
 public:
  // The mark is put before each note and tells apart two handlers that answer to the same name.
  explicit NotingHandler(std::string name, std::string mark = "")
      : _name(std::move(name)), _mark(std::move(mark)) {}

  std::string_view ActionType() const override { return _name; }
  Task<> Execute(std::optional<EventActionParam> param) override {
    // A missing parameter and a parameter without text both give "-", while an empty text leaves
    // only the mark.
    heard.push_back(_mark + (param && param->String ? *param->String : "-"));
    co_return;
  }

  std::vector<std::string> heard;

 private:
  std::string _name;
  std::string _mark;
};

// The key comes first and the text second, and the other fields stay unset: Param({}, "a") has a
// text but no key.
EventActionParam Param(std::optional<std::string> key, std::optional<std::string> text = {}) {
  return {.String = std::move(text), .Key = std::move(key)};
}

class EventActionsTest : public ConfigTest {
 protected:
  // Handlers reach the phone through the app-wide object, so the recorder has to be in place there
  // before a test executes one. As a member with an initialiser, it exists before this body runs.
  EventActionsTest() { AppWide<Phone>().system = _phone; }

  Ref<EventActionRouter> Router(std::vector<Ref<IEventActionHandler>> handlers) {
    return Make<EventActionRouter>(std::move(handlers));
  }

  // The stored mapping offers each kind of column for "terms": filled for enUS and ko, empty for
  // ja and missing for the other languages.
  Ref<OpenUrlHandler> OpenUrl(Language language) {
    Store("appGeneralSetting.json", R"({"UrlMapping": {
        "terms": {"enUS": "https://park.example/terms", "ko": "https://park.example/ko/terms",
                  "ja": ""}}})");
    const auto handler = Make<OpenUrlHandler>(MakeLoader(), Make<Language>(language));
    MakeReady();
    return handler;
  }

  Ref<RecordingSystem> _phone = Make<RecordingSystem>();
};

TEST_F(EventActionsTest, TheLaterOfTwoHandlersServesANameAndNamesAreExact) {
  const auto first = Make<NotingHandler>("Mark", "first:");
  const auto second = Make<NotingHandler>("Mark", "second:");
  const auto nameless = Make<NotingHandler>("");
  // The null entry must be passed over without harm. The nameless handler is there to show that an
  // empty name is refused even when a handler carries that name.
  const auto router = Router({first, nullptr, second, nameless});

  Await(router->DoAction("Mark", Param({}, "a")));
  EXPECT_THAT(first->heard, IsEmpty());
  EXPECT_THAT(second->heard, ElementsAre("second:a"));

  Await(router->DoAction("mark", Param({})));
  Await(router->DoAction("", Param({})));
  EXPECT_THAT(TakeErrors(), ElementsAre("Action handler not found for action: mark",
                                        "Action name is null or empty."));
  EXPECT_THAT(second->heard, ElementsAre("second:a"));
}

TEST_F(EventActionsTest, EveryHandlerRefusesAMissingParameterOrAnEmptyField) {
  const auto ui = Make<RecordingUIManager>();
  const std::vector<std::pair<Ref<IEventActionHandler>, std::string>> handlers = {
      {OpenUrl(Language::enUS), "URL key is null or empty."},
      {Make<OpenUrlAbsoluteHandler>(), "URL is null or empty."},
      {Make<PanelHandler>(ui), "Panel operation is null or empty."},
      {Make<SavePlayerPrefsHandler>(), "PlayerPrefs key is null or empty."}};
  for (const auto& [handler, message] : handlers) {
    SCOPED_TRACE(handler->ActionType());
    Await(handler->Execute(std::nullopt));
    EXPECT_THAT(TakeErrors(), ElementsAre("EventActionParam is null.", "Invalid parameters."));
    // With key and text both empty, the same parameter serves every row, whichever of the two
    // fields its handler reads.
    Await(handler->Execute(Param("", "")));
    EXPECT_THAT(TakeErrors(), ElementsAre(message, "Invalid parameters."));
  }
  // Refusal has to come before any effect, so neither double may have heard anything.
  EXPECT_THAT(_phone->opened, IsEmpty());
  EXPECT_THAT(ui->calls, IsEmpty());
}

TEST_F(EventActionsTest, OpenUrlOpensTheLinkOfTheRunsLanguage) {
  // NONE is expected to open the enUS link, while zhHK, which has no column, gets no such
  // substitute.
  struct Case {
    Language language;
    const char* opened;
  };
  // A column that is missing or empty is opened as it is: an empty address.
  for (const Case& c :
       {Case{Language::ko, "https://park.example/ko/terms"},
        Case{Language::NONE, "https://park.example/terms"}, Case{Language::zhHK, ""}}) {
    _phone->opened.clear();
    const auto handler = OpenUrl(c.language);
    Await(handler->Execute(Param({}, "terms")));
    EXPECT_THAT(_phone->opened, ElementsAre(c.opened));
  }
  _phone->opened.clear();
  const auto japanese = OpenUrl(Language::ja);
  Await(japanese->Execute(Param({}, "terms")));
  // A key without any mapping is an error and opens nothing, unlike a mapped key whose column is
  // empty. That is why the list still holds only the one empty address.
  Await(japanese->Execute(Param({}, "privacy")));
  EXPECT_THAT(_phone->opened, ElementsAre(""));
  EXPECT_THAT(TakeErrors(), ElementsAre("URL mapping not found for key: privacy"));

  // This handler takes the text itself as the address and needs neither a mapping nor a key.
  Await(Make<OpenUrlAbsoluteHandler>()->Execute(Param({}, "https://park.example/map")));
  EXPECT_THAT(_phone->opened, ElementsAre("", "https://park.example/map"));
}

TEST_F(EventActionsTest, PanelReadsItsOperationByExactNameOrNumber) {
  const auto ui = Make<RecordingUIManager>();
  const auto handler = Make<PanelHandler>(ui);
  struct Case {
    const char* key;
    const char* name;
    std::vector<std::string> calls;
    std::vector<std::string> errors;
  };
  // A number that parses but stands for no operation, such as 7, is "unhandled", while a name in
  // the wrong case is "unknown". An empty panel name is refused for ShowPanel and
  // CloseTopPanelUntil, but ClosePanelByName passes it on.
  const std::vector<Case> cases = {
      {"ShowPanel", "Map", {"ShowPanelByName:Map"}, {}},
      {"0", "Map", {"ShowPanelByName:Map"}, {}},
      {"ShowPanel", "", {}, {"Panel name is null or empty."}},
      {"showpanel", "Map", {}, {"Unknown panel operation: showpanel"}},
      {"CloseTopPanel", "", {"CloseTopPanel:"}, {}},
      {"CloseTopPanelUntil", "Landing", {"ClosePanelTil:Landing"}, {}},
      {"CloseTopPanelUntil", "", {}, {"Panel name is null or empty."}},
      {"ClosePanelByName", "", {"ClosePanelByName:"}, {}},
      {"4", "", {"DestroyAllPanels:"}, {}},
      {"7", "Map", {}, {"Unhandled panel operation: 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ui->calls.clear();
    Await(handler->Execute(Param(c.key, c.name)));
    EXPECT_EQ(ui->calls, c.calls);
    EXPECT_EQ(TakeErrors(), c.errors);
  }
}

TEST_F(EventActionsTest, SavePlayerPrefsStoresTheFieldThatItsTypeNamesOrElseTheFirstThatIsSet) {
  const auto handler = Make<SavePlayerPrefsHandler>();
  // Deletes the key before each save, so that a value left by the previous case cannot satisfy the
  // next check.
  const auto save = [&](EventActionParam param) {
    param.Key = "k";
    PrefsUtil::DeleteKey("k");
    Await(handler->Execute(param));
  };
  save({.Bool = true, .Type = "Bool"});
  EXPECT_EQ(PrefsUtil::GetInt("k"), 1);
  // The type is matched in any case and wins over the order of the fields: "INT" picks 3 although
  // a string is set too.
  save({.String = "x", .Int = 3, .Type = "INT"});
  EXPECT_EQ(PrefsUtil::GetInt("k"), 3);
  save({.Float = 0.5f});
  EXPECT_EQ(PrefsUtil::GetFloat("k"), 0.5f);
  // An unknown type counts as none, so the first field that is set is stored. The string comes
  // before the float, and being empty does not make it unset; the default "absent" tells a stored
  // empty string from a missing key.
  save({.String = "", .Float = 0.5f, .Type = "colour"});
  EXPECT_EQ(PrefsUtil::GetString("k", "absent"), "");
  save({.Bool = true});
  EXPECT_TRUE(PrefsUtil::GetBool("k"));
  // With no field set, a 0 is stored all the same. The default of 9 would come back if the key
  // were missing.
  save({});
  EXPECT_TRUE(PrefsUtil::HasKey("k"));
  EXPECT_EQ(PrefsUtil::GetInt("k", 9), 0);
}

/// Hooks made by a container that binds the real evaluator and a router over one noting handler.
class EventActionHookTest : public EventActionsTest {
 protected:
  // The handler is bound as a ready instance so that the test can read its notes, while the
  // container makes the router and the evaluator itself.
  EventActionHookTest() {
    _container->BindInstance<IEventActionHandler>(_handler);
    _container->Bind<EventActionRouter>().AsInterfaces();
    _container->Bind<Porta>().AsInterfaces();
  }

  // Runs before the members and the base fixture are destroyed, so the container lets go of its
  // objects while the rest of the test's surroundings still exist.
  ~EventActionHookTest() override { _container->Dispose(); }

  // The conditions are pasted in as raw JSON, and "null" stands for having none. The text is not
  // escaped, so it must not contain quotes. Doubled braces are how Format writes a single one.
  static Ref<TriggerAction> Action(std::string text, std::string_view conditions = "null") {
    auto action = FromJson<TriggerAction>(
        Format(R"({{"ActionType": "Mark", "ActionParam": {{"String": "{0}"}},
                    "Conditions": {1}}})",
               text, conditions));
    return Make<TriggerAction>(std::move(action));
  }

  /// An asleep object with a hook that the container has injected, which `setUp` configures.
  Ref<EventActionHook> Hook(const std::function<void(EventActionHook&)>& setUp,
                            bool isInjected = true) {
    // Built inactive so that waking, enabling and starting wait until setUp has chosen the
    // triggers and actions; the test then activates the object.
    const auto object = Build(R"({"name": "Hooked", "active": false})");
    const auto hook = isInjected ? _container->AddComponent<EventActionHook>(*object)
                                 : object->AddComponent<EventActionHook>();
    setUp(*hook);
    return hook;
  }

  Ref<NotingHandler> _handler = Make<NotingHandler>("Mark");
  Ref<Container> _container = Make<Container>();
};

TEST_F(EventActionHookTest, AnEventWithoutAnActionOfItsOwnRunsTheDefaultEachTime) {
  const auto hook = Hook([](EventActionHook& h) {
    h.triggerOnEnable = true;
    h.triggerOnStart = true;
    h.startAction = Action("start");
    h.defaultAction = Action("default");
  });
  // The first activation gives "default" for enabling, which has no action of its own, and "start"
  // for starting. The second gives only "default", because starting happens once.
  hook->Owner().SetActive(true);
  RunFrames(2);
  hook->Owner().SetActive(false);
  hook->Owner().SetActive(true);
  RunFrames(2);
  EXPECT_THAT(_handler->heard, ElementsAre("default", "start", "default"));
}

TEST_F(EventActionHookTest, ARefusedActionIsLoggedAndTheDefaultDoesNotStandIn) {
  // Asks for a preference that is not set yet, so the condition fails until the test stores 1
  // under this key.
  constexpr auto kNever = R"([{"PlayerPrefsCondition": {"Key": "never", "IntValue": 1}}])";
  const auto hook = Hook([&](EventActionHook& h) {
    h.triggerOnEnable = true;
    h.enableAction = Action("enable", kNever);
    h.defaultAction = Action("default");
  });
  hook->Owner().SetActive(true);
  RunFrames(2);
  EXPECT_THAT(_handler->heard, IsEmpty());
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Porta Condition is not fulfilled."));

  // Conditions in a template hold once their setting is there.
  PrefsUtil::SetInt("never", 1, false);
  // A direct call uses the default action, which has no conditions at first. The gated one set
  // next runs too, since its preference now holds 1.
  hook->DoAction();
  hook->defaultAction = Action("gated", kNever);
  hook->DoAction();
  RunFrames(2);
  EXPECT_THAT(_handler->heard, ElementsAre("default", "gated"));
}

TEST_F(EventActionHookTest, DoActionAndDestroyDestroysEvenWithoutAnAction) {
  const auto doomed = Build(R"({"name": "Doomed"})");
  // The object to destroy is not the hook's own, and no action is set: the call logs the error and
  // must still go on to the destruction.
  const auto hook = Hook([&](EventActionHook& h) { h.GameoObjectToDestroy = doomed; });
  hook->Owner().SetActive(true);
  hook->DoActionAndDestroy();
  RunFrames(2);
  EXPECT_FALSE(doomed);
  EXPECT_THAT(TakeErrors(), ElementsAre("Action is not set or invalid."));
}

TEST_F(EventActionHookTest, AHookThatNobodyInjectedRunsNothing) {
  const auto hook = Hook(
      [](EventActionHook& h) {
        h.triggerOnAwake = true;
        h.defaultAction = Action("default");
      },
      false);
  hook->Owner().SetActive(true);
  hook->DoAction();
  RunFrames(2);
  EXPECT_THAT(_handler->heard, IsEmpty());
  const auto errors = TakeErrors();
  // Stops the test here if the count differs, since the lines below index both entries.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], HasSubstr("no condition evaluator"));
  EXPECT_EQ(errors[1], "EventActionRouter is not injected.");
}

TEST_F(EventActionHookTest, ATemplateCarriesActionsWithTheirConditions) {
  // Makes the component class known by the name that the template uses for it.
  RegisterGameplayComponents();
  // This value meets the condition of the awake action and fails that of the disable action, so
  // only "awake" may be heard.
  PrefsUtil::SetString("visitor", "returning", false);
  WriteFile("Hooked.prefab", R"({"EventActionHook": {
      "triggerOnAwake": true,
      "awakeAction": {"ActionType": "Mark", "ActionParam": {"String": "awake"},
                      "Conditions": [{"PlayerPrefsCondition": {"Key": "visitor",
                                                               "StringValue": "returning"}}]},
      "triggerOnDisable": true,
      "disableAction": {"ActionType": "Mark", "ActionParam": {"String": "disable"},
                        "Conditions": [{"PlayerPrefsCondition": {"Key": "visitor",
                                                                 "StringValue": "new"}}]}}})");
  // Instantiating through the container matters because the awake trigger fires during the
  // object's creation or soon after, and by then the hook must have its evaluator and router.
  const auto object = _container->Instantiate(*Resources().Load<Template>("Hooked.prefab"));
  RunFrames(2);
  object->SetActive(false);
  RunFrames(2);
  EXPECT_THAT(_handler->heard, ElementsAre("awake"));
  object->Destroy();
}

}  // namespace
}  // namespace miravo
