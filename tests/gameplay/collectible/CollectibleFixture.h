/*
 * Puts the collectible services between fakes that a test steers, on top of the panel and toast
 * stack that UiTest drives. A test answers open HTTP calls or raises host events by hand, then
 * reads the result from events, from the panel stack or from the error probe. The fixture holds
 * the fakes and binds these same objects in the container, so a field changed by a test is seen by
 * the services that use the fake. Derived fixtures add their bindings and prefabs in their
 * constructors, and call Start only after that.
 */
#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "content/config/AppConfigModels.h"
#include "content/config/ConfigSchema.h"
#include "content/config/IConfigLoader.h"
#include "gameplay/collectible/CollectibleNativeService.h"
#include "gameplay/collectible/CollectibleService.h"
#include "gameplay/flags/IFeatureFlagService.h"
#include "hostbridge/api/INativeApiManager.h"
#include "hostbridge/login/ILogInNativeService.h"
#include "platform/core/base/Base64.h"
#include "platform/core/tasks/CompletionSource.h"
#include "ui/UiTest.h"

namespace miravo {

// Switches the collectible feature for a test. The field is read on each query, so a test can flip
// it even after the services are resolved. Other feature names give false.
struct FakeFeatureFlags : Service<IFeatureFlagService> {
  bool IsLoaded() const override { return true; }
  bool IsFeatureEnabled(std::string_view featureName) const override {
    return featureName == FeatureFlagIds::Collectible && isCollectibleOn;
  }
  bool isCollectibleOn = true;
};

/// The host's HTTP calls: each waits until the test answers it.
struct FakeNativeApi : Service<INativeApiManager> {
  // A request with the source that settles its caller's task. Entries stay in the list after their
  // answer, so tests can count and compare what was sent.
  struct Call {
    NativeHttpAPIRequest request;
    CompletionSource<std::string> answer;
  };

  Task<std::string> SendRawRequestAsync(NativeHttpAPIRequest request) override {
    calls.push_back({std::move(request), {}});
    // The task has to come from the source stored in the vector, since that is the one `Answer`
    // settles later.
    return calls.back().answer.GetTask();
  }

  /// Answers the oldest open call.
  void Answer(int32_t statusCode, std::string_view dataJson = "null",
              std::string_view errorCode = "") {
    for (Call& call : calls) {
      // Answered calls are passed over: with two calls sent and the first settled, the next answer
      // goes to the second.
      if (call.answer.GetTask().IsDone()) continue;
      // The data is pasted in without quotes, so it must be valid JSON, while the error code lands
      // between quotes. `success` stays true whatever the status: Answer(500) differs from a good
      // answer by its `statusCode` of 500 and its inner data of null.
      call.answer.SetResult(Format(
          R"({{"request_id": "{0}", "success": true, "statusCode": {1}, "errorCode": "{2}",
              "data": {{"conversationId": "c", "data": {3}}}}})",
          call.request.request_id, statusCode, errorCode, dataJson));
      // Without this return, one answer would settle all the open calls.
      return;
    }
    ADD_FAILURE() << "No call waits for an answer.";
  }

  std::vector<Call> calls;
};

// Counts the logins asked for. It raises neither event by itself, so a login never appears to
// finish unless a test raises one.
struct FakeLogIn : Service<ILogInNativeService> {
  Event<bool>& OnIsLoggedInResponse() override { return isLoggedInResponse; }
  Event<const LoginResponseDTO&>& OnLoginResultResponse() override { return loginResult; }
  void RequestIsLoggedIn() override {}
  Task<bool> RequestIsLoggedInAsync() override { return TaskOf(true); }
  void DoLogin() override { ++logins; }

  Event<bool> isLoggedInResponse;
  Event<const LoginResponseDTO&> loginResult;
  int logins = 0;
};

/// Serves each configuration model from its text, by the model's type.
struct FakeConfigLoader : Service<IConfigLoader> {
  // Parses the text anew on each request, so a later `Set` counts from the next request on. This
  // is no coroutine: a model without a text throws straight from the call, not through the
  // returned task.
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool) override {
    const auto found = texts.find(type->type);
    if (found == texts.end()) throw KeyNotFoundError("No configuration " + type->name);
    return TaskOf(type->parse(found->second, type->name));
  }
  // Replaces an earlier text of the same model. The text is not parsed here, so a malformed one
  // shows up only when the model is requested.
  template <class Model>
  void Set(std::string text) {
    texts[std::type_index(typeid(Model))] = std::move(text);
  }

  std::map<std::type_index, std::string> texts;
};

/// Stands for the error panel, and keeps the message it is shown with.
struct ErrorProbePanel : UIPanel {
  // The data must hold exactly an ErrorMessage, or any_cast throws std::bad_any_cast.
  void Setup(std::any data) override { message = std::any_cast<ErrorMessage>(data); }
  ErrorMessage message;
};

/// The host side of the collectibles: its configuration text, and answers the test raises.
struct FakeCollectibleHost : Service<ICollectibleNativeService> {
  Event<const std::optional<CollectiblesDTO>&>& OnSetCollectiblesResponse() override {
    return fetched;
  }
  Event<const std::optional<CollectiblesDTO>&>& OnUpdateCollectibleResponse() override {
    return posted;
  }
  const std::string& OnProgressCollectibleId() const override { return progress; }
  Task<std::string> LoadCollectibleConfig() override { return TaskOf(config); }
  // Neither request raises an outcome; a test does that through `fetched` and `posted`.
  Task<> GetCollectiblesRequest() override { return Task<>(); }
  Task<> PostCollectiblesRequest(std::string, std::string) override { return Task<>(); }

  /// Raises a fetch answer that holds these names.
  void Holds(std::vector<std::string> names) {
    // The list is created even for no names, so Holds({}) is an answer with an empty collection,
    // which differs from a reply without a collection.
    CollectiblesDTO reply{.collectibles = std::vector<CollectibleItemDTO>()};
    for (auto& name : names) reply.collectibles->push_back({.name = name, .type = "badge"});
    fetched.Raise(reply);
  }

  Event<const std::optional<CollectiblesDTO>&> fetched;
  Event<const std::optional<CollectiblesDTO>&> posted;
  std::string progress;
  std::string config = R"({"collectibles": [{"name": "Arch", "type": "badge"},
    {"name": "Tower", "type": "badge"}, {"name": "Gate", "type": "badge"}]})";
};

/// The two collectible services with the real panel stack and toast queue, over a host whose
/// calls the test answers.
class CollectibleTest : public UiTest {
 protected:
  static constexpr std::string_view kStorybook = R"({
    "UiModel": {"Prefix": "Ui/", "PrefabMapping": {"ERROR_PAGE": "Error",
      "COLLECTIBLE_LOADING_PAGE": "Loading", "COLLECTIBLE_COMPLETE_PAGE": "Complete",
      "COLLECTION_PAGE": "Collection"}},
    "PreDownloadUiModel": {"Prefix": "Pre/", "PrefabMapping": {}},
    "ToastUiModel": {"Prefix": "Toasts/", "PrefabMapping": {"COLLECTED_TOAST": "Collected"}}
  })";
  // Titles by endpoint, status and error code, each one different, so the title alone tells which
  // entry was picked. A fetch answered 500 with E7 gives GET_500_E7, and with an unlisted code it
  // gives GET_500 from the Default entry.
  static constexpr std::string_view kErrorMessageMapping = R"({"Endpoints": {
    "GetCollectible": {"ErrorStatusCodes": {
      "401": {"ErrorCodes": {"Default": {"Title": "GET_401"}}},
      "418": {"ErrorCodes": {"Default": {"Title": "GET_418"}}},
      "500": {"ErrorCodes": {"Default": {"Title": "GET_500"}, "E7": {"Title": "GET_500_E7"}}}}},
    "PostCollectible": {"ErrorStatusCodes": {
      "500": {"ErrorCodes": {"Default": {"Title": "POST_500"}}}}},
    "Confirmation": {"ErrorStatusCodes": {
      "Default": {"ErrorCodes": {"Default": {"Title": "LEAVE"}}}}},
    "UnexpectedError": {"ErrorStatusCodes": {
      "Default": {"ErrorCodes": {"Default": {"Title": "UNEXPECTED"}}}}}}})";

  // The fakes are member initialisers and so exist before this body runs, which lets it fill and
  // bind them. The prefabs of the toast and the collection page are left to the fixtures that use
  // them.
  CollectibleTest() : UiTest(kStorybook) {
    AppWide<ComponentRegistry>().Add<ErrorProbePanel>();
    WriteFile("Ui/Error.prefab", R"({"RectTransform": {}, "ErrorProbePanel": {}})");
    WriteFile("Ui/Loading.prefab", R"({"RectTransform": {}, "BlankUIPanel": {}})");
    WriteFile("Ui/Complete.prefab", R"({"RectTransform": {}, "BlankUIPanel": {}})");
    _config->Set<ErrorMessageMapping>(std::string(kErrorMessageMapping));
    Container& c = *_container;
    c.BindInstance(_flags).As<IFeatureFlagService>();
    c.BindInstance(_api).As<INativeApiManager>();
    c.BindInstance(_login).As<ILogInNativeService>();
    c.BindInstance(_config).As<IConfigLoader>();
  }

  /// The ids of the stacked panels, bottom first, once this frame is done.
  std::vector<std::string> Panels() {
    // Panels open and close over frames, so the stack is read only after pending changes have had
    // one.
    RunFrames();
    std::vector<std::string> ids;
    for (const auto& child : _canvas->Find("Panels")->Children()) {
      if (const auto panel = child->GetComponent<UIPanel>()) ids.push_back(panel->Id());
    }
    return ids;
  }
  /// The message of the topmost error panel; fails the test without one.
  ErrorMessage ShownError() {
    RunFrames();
    Ref<ErrorProbePanel> top;
    for (const auto& child : _canvas->Find("Panels")->Children()) {
      // Later children lie on top, so the last match wins.
      if (const auto panel = child->GetComponent<ErrorProbePanel>()) top = panel;
    }
    // GoogleTest's fatal assertions need a function that returns void, so this check is non-fatal
    // and the caller goes on with a default message.
    EXPECT_TRUE(top) << "No error panel is shown.";
    return top ? top->message : ErrorMessage();
  }

  Ref<FakeFeatureFlags> _flags = Make<FakeFeatureFlags>();
  Ref<FakeNativeApi> _api = Make<FakeNativeApi>();
  Ref<FakeLogIn> _login = Make<FakeLogIn>();
  Ref<FakeConfigLoader> _config = Make<FakeConfigLoader>();
};

}  // namespace miravo
