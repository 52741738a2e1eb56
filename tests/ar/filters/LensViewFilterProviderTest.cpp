/*
 * Checks which lenses of a repository the provider returns, in what order, and how a failing check
 * ends the call. Most tests use the real `Porta`, whose conditions read the stored settings; one
 * uses a held version that answers when the test tells it to. That makes visible that the lenses
 * are checked in sequence. The provider returns a task, so the tests either await it or run frames
 * and look at it between steps.
 */
#include "ar/filters/LensViewFilterProvider.h"
#include "gameplay/porta/Porta.h"
#include "platform/core/tasks/CompletionSource.h"
#include "shell/storage/PrefsUtil.h"
#include "support/ConfigTest.h"

namespace miravo {
namespace {

/// Conditions that hold while the stored "season" is "winter".
constexpr std::string_view kInWinter =
    R"([{"PlayerPrefsCondition": {"Key": "season", "StringValue": "winter"}}])";

// Doubled braces are literal ones for `Format`; `{0}` becomes the conditions of "B". "A" and "C"
// have none and therefore always pass.
Ref<ImageTrackingArFilterRepositorySettingDataModel> ImageLenses(std::string_view bConditions) {
  return Make<ImageTrackingArFilterRepositorySettingDataModel>(
      FromJson<ImageTrackingArFilterRepositorySettingDataModel>(Format(
          R"({{"ArFilters": [{{"Id": "A"}}, {{"Id": "B", "Conditions": {0}}}, {{"Id": "C"}}]}})",
          bConditions)));
}

/// Answers each check when the test says, and remembers which it was asked.
class HeldPorta : public Service<IPorta> {
 public:
  // Each call adds one entry to both vectors, so `answers[i]` belongs to `asked[i]`. The task
  // stays pending until the test sets a result or an error there.
  Task<bool> IsValid(Ref<Container> container, Ref<IPortaConfig> config) override {
    EXPECT_TRUE(container);
    asked.push_back(*dynamic_cast<ImageTargetArFilterJsonModel&>(*config).Id);
    return answers.emplace_back().GetTask();
  }
  // Answers no, so a provider that left out its container would lose every lens.
  Task<bool> IsValid(Ref<IPortaConfig> /*config*/) override { return TaskOf(false); }

  std::vector<std::string> asked;
  std::vector<CompletionSource<bool>> answers;
};

/// A test of the stored settings, which the conditions read.
class LensViewFilterProviderTest : public ConfigTest {
 protected:
  // Writes each entry as "key=Id", so one comparison covers the order, the keys and the lens found
  // under each key.
  template <class T>
  static std::vector<std::string> Ids(const LensViewFilterProvider::ValidFilters<T>& filters) {
    std::vector<std::string> ids;
    for (const auto& [id, filter] : filters) ids.push_back(id + "=" + *filter->Id);
    return ids;
  }

  Ref<Container> _storybook = Make<Container>();
};

TEST_F(LensViewFilterProviderTest, KeepsTheLensesWhoseConditionsHoldInTheirOrder) {
  const auto provider = Make<LensViewFilterProvider>(Make<Porta>(), _storybook);
  const auto lenses = ImageLenses(kInWinter);
  // Uses the same provider and the same lenses each time, so only the stored season can change the
  // answer.
  const auto valid = [&] {
    return Ids(Await(provider->GetValidArFilters<ImageTargetArFilterJsonModel>(lenses)));
  };
  PrefsUtil::SetString("season", "summer", false);
  EXPECT_THAT(valid(), ElementsAre("A=A", "C=C"));
  // Read afresh on every call.
  PrefsUtil::SetString("season", "winter", false);
  EXPECT_THAT(valid(), ElementsAre("A=A", "B=B", "C=C"));

  const auto empty = Make<ImageTrackingArFilterRepositorySettingDataModel>(
      FromJson<ImageTrackingArFilterRepositorySettingDataModel>(R"({"ArFilters": []})"));
  EXPECT_THAT(Ids(Await(provider->GetValidArFilters<ImageTargetArFilterJsonModel>(empty))),
              IsEmpty());
}

TEST_F(LensViewFilterProviderTest, ChecksOneLensAfterAnotherAndAFailedCheckFailsTheCall) {
  const auto porta = Make<HeldPorta>();
  const auto provider = Make<LensViewFilterProvider>(porta, _storybook);
  const auto checking =
      provider->GetValidArFilters<ImageTargetArFilterJsonModel>(ImageLenses("[]"));
  // With no answer given yet, frames alone do not move the call on from "A" to "B".
  RunFrames();
  EXPECT_THAT(porta->asked, ElementsAre("A"));
  porta->answers[0].SetResult(true);
  RunFrames();
  EXPECT_THAT(porta->asked, ElementsAre("A", "B"));
  // "C" is never asked: the error of "B" ends the call, and the caller gets the original exception
  // type.
  porta->answers[1].SetError(std::make_exception_ptr(JsonError("bad condition")));
  RunFrames();
  // Stops the test here if the call is still pending, since `Get` below expects a finished task.
  ASSERT_TRUE(checking.IsDone());
  EXPECT_THROW(checking.Get(), JsonError);
  EXPECT_THAT(porta->asked, ElementsAre("A", "B"));
}

TEST_F(LensViewFilterProviderTest, ALensOfAnotherClassIsATypeError) {
  const auto provider = Make<LensViewFilterProvider>(Make<Porta>(), _storybook);
  // This repository holds its lenses by key, so the message names the lens by its key "owl".
  const auto magic = Make<RududAvurSettingDataRepositoryModel>(
      FromJson<RududAvurSettingDataRepositoryModel>(R"({"ArFilters": {"owl": {}}})"));
  const auto checking = provider->GetValidArFilters<ImageTargetArFilterJsonModel>(magic);
  RunFrames();
  EXPECT_THAT([&] { checking.Get(); },
              ThrowsMessage<InvalidCastError>(HasSubstr("The lens \"owl\" is not a")));
}

TEST_F(LensViewFilterProviderTest, TheLensesKeepTheirRepository) {
  const auto provider = Make<LensViewFilterProvider>(Make<Porta>(), _storybook);
  // The repository is a temporary that the test does not keep, so the lenses read below must stay
  // usable through the returned map alone.
  auto valid = Await(provider->GetValidArFilters<ImageTargetArFilterJsonModel>(ImageLenses("[]")));
  RunFrames();
  EXPECT_EQ(*valid.at("C")->Id, "C");
}

}  // namespace
}  // namespace miravo
