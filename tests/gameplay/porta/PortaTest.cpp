/*
 * Checks how a configuration record's conditions are evaluated, both with a storybook container
 * and without one. Tests build a record from JSON, set the clock or the stored preferences, and
 * ask for validity; the answer is a result that may finish later or carry an error. A record
 * without known conditions is valid, while a known condition that cannot be decided, such as day
 * or night without a sun service, does not hold. Park time is eight hours ahead of UTC throughout.
 */
#include "ar/sun/SunConditionService.h"
#include "gameplay/porta/IPortaCondition.h"
#include "gameplay/porta/Porta.h"
#include "platform/core/loop/Clock.h"
#include "platform/inject/Container.h"
#include "shell/storage/PrefsUtil.h"
#include "support/ConfigTest.h"

namespace miravo {
namespace {

/// A storybook's settings, which carry a condition list like every configuration record.
Ref<StoryBookConfig> Config(std::string_view json) {
  return Make<StoryBookConfig>(FromJson<StoryBookConfig>(json));
}

Ref<StoryBookConfig> WithConditions(std::string_view conditions) {
  // Doubled braces come out of Format as single ones, and {0} takes the list. The inserted text is
  // not scanned again, so conditions are passed with ordinary braces.
  return Config(Format(R"({{"ArWorldName": "Park", "Conditions": {0}}})", conditions));
}

// The parsed time is dereferenced unchecked, so the text must be a valid date and time.
void SetUtcNow(std::string_view time) { AppWide<Clock>().SetUtcNow(*ParseDateTime(time)); }

class PortaTest : public ConfigTest {
 protected:
  /// The container form, with a sun table in which 06:00 to 18:30 park time is day.
  bool IsValidInStorybook(const Ref<IPortaConfig>& config) {
    // The sun table is loaded over several frames, so this form has to be awaited, whereas the
    // form without a container can be read at once with Get.
    return Await(_porta->IsValid(Storybook(), config));
  }

  Ref<Container> Storybook() {
    // The container is built on first use and kept, so a test that loops over cases loads the sun
    // table once.
    if (_container) return _container;
    // The table has a single day, 1 March, so a test that asks the sun has to set the clock to
    // that date.
    Store("sunCondition.json", R"({"Data": {"03-01": {"SunriseTime": "06:00",
                                                      "SunsetTime": "18:30"}}})");
    _container = Make<Container>();
    _container->BindInstance(MakeLoader()).As<IConfigLoader>();
    _container->Bind<SunConditionService>().AsInterfaces();
    MakeReady();
    return _container;
  }

  Ref<Porta> _porta = Make<Porta>();
  Ref<Container> _container;
};

TEST_F(PortaTest, RecordsWithoutAKnownConditionAreValid) {
  // No list, a null list, an empty list, an empty element and an element of an unknown kind all
  // count as nothing to fulfil.
  for (const auto* json :
       {R"({"ArWorldName": "Park"})", R"({"Conditions": null})", R"({"Conditions": []})",
        R"({"Conditions": [{}]})", R"({"Conditions": [{"RainbowConditions": {"Arc": true}}]})"}) {
    SCOPED_TRACE(json);
    const auto config = Config(json);
    EXPECT_TRUE(_porta->IsValid(config).Get());
    EXPECT_TRUE(IsValidInStorybook(config));
  }
  EXPECT_TRUE(_porta->IsValid(nullptr).Get());
}

TEST_F(PortaTest, BuildingTheConditionsLeavesAListOnARecordThatHadNone) {
  const auto config = Config(R"({"ArWorldName": "Park"})");
  // Asking for the conditions changes the record: afterwards Conditions() holds an empty list
  // where the JSON had none.
  EXPECT_THAT(config->GetConditions(), IsEmpty());
  ASSERT_TRUE(config->Conditions().has_value());
  EXPECT_THAT(*config->Conditions(), IsEmpty());
}

TEST_F(PortaTest, EachKnownKindInAnElementIsOneConditionAndOthersAddNothing) {
  const auto config = WithConditions(R"([
      {"Unknown": {}, "PlayerPrefsCondition": {"Key": "visits"}, "WeatherConditions": {}},
      {"DateTimeConditions": {}}])");
  // The first element gives two conditions, the preference and the weather, and the second gives
  // one; the unknown kind is skipped without an error.
  EXPECT_EQ(config->GetConditions().size(), 3u);
}

TEST_F(PortaTest, DateTimeWindowsAreInParkTimeUnlessTheySayUtc) {
  // Braces are doubled because this text goes through Format once itself. After that it is only
  // inserted as an argument, so they are not halved again.
  constexpr auto kNewYearsDay =
      R"({{"DateTimeConditions": {{"IsUTC": {0}, "TimeConstraints": [
            {{"StartDateTime": "2025-01-01T00:00:00", "EndDateTime": "2025-01-01T23:59:59"}}]}}}})";
  struct Case {
    bool isUtc;
    const char* utcNow;
    bool holds;
  };
  // Both ends of a window are included. In park time the day starts at 16:00:00 UTC on 31
  // December, which is 00:00:00 on 1 January, and its last second is 15:59:59 UTC on 1 January.
  // With IsUTC the same texts are compared with the UTC clock unshifted.
  for (const Case& c : {
           Case{false, "2024-12-31T15:59:59", false},
           Case{false, "2024-12-31T16:00:00", true},
           Case{false, "2025-01-01T15:59:59", true},
           Case{false, "2025-01-01T16:00:00", false},
           Case{true, "2024-12-31T23:59:59", false},
           Case{true, "2025-01-01T00:00:00", true},
           Case{true, "2025-01-01T23:59:59", true},
       }) {
    SCOPED_TRACE(testing::Message() << "IsUTC " << c.isUtc << " at " << c.utcNow << " UTC");
    SetUtcNow(c.utcNow);
    const auto config =
        WithConditions(Format("[{0}]", Format(kNewYearsDay, c.isUtc ? "true" : "false")));
    EXPECT_EQ(_porta->IsValid(config).Get(), c.holds);
  }
}

TEST_F(PortaTest, AReversedWindowNeverMatchesAndNoWindowMeansNever) {
  SetUtcNow("2025-06-01T04:00:00");  // noon at the park
  struct Case {
    const char* windows;
    bool holds;
  };
  // One matching window is enough: in the first case the reversed window is passed over, and the
  // second matches because noon is exactly its included end. An empty or null window list makes
  // the condition fail, unlike an empty condition list, which makes the record valid.
  for (const Case& c : {
           Case{R"([{"StartDateTime": "2025-06-02T00:00", "EndDateTime": "2025-05-31T00:00"},
                    {"StartDateTime": "2025-06-01T11:00", "EndDateTime": "2025-06-01T12:00"}])",
                true},
           Case{R"([{"StartDateTime": "2025-06-02T00:00", "EndDateTime": "2025-05-31T00:00"}])",
                false},
           Case{"[]", false},
           Case{"null", false},
       }) {
    SCOPED_TRACE(c.windows);
    const auto config = WithConditions(
        Format(R"([{{"DateTimeConditions": {{"TimeConstraints": {0}}}}}])", c.windows));
    EXPECT_EQ(_porta->IsValid(config).Get(), c.holds);
  }
}

TEST_F(PortaTest, StoredSettingsAreComparedAsTheFirstConfiguredValueSays) {
  PrefsUtil::SetInt("visits", 3, false);
  PrefsUtil::SetString("badge", "owl", false);
  PrefsUtil::SetFloat("volume", 0.5f, false);
  PrefsUtil::SetBool("seenIntro", true, false);
  PrefsUtil::SetInt("odd", 2, false);
  struct Case {
    const char* settings;
    bool holds;
  };
  // A missing Comparison means equality, and an operator that is not known, such as "=>", makes
  // the condition fail. A key that is not stored fails as well, even for ">= 0", so no default
  // value is assumed for it. The same goes for a condition that names no key or gives no value to
  // compare with.
  for (const Case& c : {
           Case{R"({"Key": "visits", "IntValue": 3, "Comparison": ">="})", true},
           Case{R"({"Key": "visits", "IntValue": 2, "Comparison": ">="})", true},
           Case{R"({"Key": "visits", "IntValue": 4, "Comparison": ">="})", false},
           Case{R"({"Key": "visits", "IntValue": 3})", true},
           Case{R"({"Key": "visits", "IntValue": 3, "Comparison": "!="})", false},
           Case{R"({"Key": "visits", "IntValue": 4, "Comparison": "<"})", true},
           Case{R"({"Key": "visits", "IntValue": 3, "Comparison": "<="})", true},
           Case{R"({"Key": "visits", "IntValue": 3, "Comparison": "=>"})", false},
           Case{R"({"Key": "absent", "IntValue": 0, "Comparison": ">="})", false},
           Case{R"({"IntValue": 0, "Comparison": ">="})", false},
           Case{R"({"Key": "visits"})", false},
           // An empty text is a value: the texts are compared, and "owl" comes after "".
           Case{R"({"Key": "badge", "StringValue": "", "IntValue": 100, "Comparison": ">"})", true},
           Case{R"({"Key": "badge", "StringValue": "owl"})", true},
           Case{R"({"Key": "badge", "StringValue": "pony", "Comparison": "<"})", true},
           Case{R"({"Key": "volume", "FloatValue": 0.75, "Comparison": "<"})", true},
           Case{R"({"Key": "volume", "FloatValue": 0.5, "Comparison": ">"})", false},
           Case{R"({"Key": "seenIntro", "BoolValue": true})", true},
           Case{R"({"Key": "seenIntro", "BoolValue": false, "Comparison": "!="})", true},
           Case{R"({"Key": "seenIntro", "BoolValue": true, "Comparison": ">"})", false},
           // Only a stored 1 is true.
           Case{R"({"Key": "odd", "BoolValue": false})", true},
       }) {
    SCOPED_TRACE(c.settings);
    const auto config = WithConditions(Format(R"([{{"PlayerPrefsCondition": {0}}}])", c.settings));
    EXPECT_EQ(_porta->IsValid(config).Get(), c.holds);
  }
}

TEST_F(PortaTest, FloatsOrderNotANumberFirst) {
  // With plain floating-point operators every ordering against NaN is false. Here NaN sorts below
  // all numbers, so it counts as less than -1e30.
  PrefsUtil::SetFloat("nan", std::nanf(""), false);
  const auto below = WithConditions(R"([{"PlayerPrefsCondition": {"Key": "nan", "FloatValue": -1e30,
                                                   "Comparison": "<"}}])");
  EXPECT_TRUE(_porta->IsValid(below).Get());
}

TEST_F(PortaTest, DayAndNightFollowTheSunTable) {
  struct Case {
    const char* settings;
    const char* utcNow;
    bool holds;
  };
  // 04:00 UTC is noon at the park, between 06:00 and 18:30, hence day; 12:00 UTC is 20:00, hence
  // night. Setting both flags accepts either, and setting none accepts neither.
  for (const Case& c : {
           Case{R"({"DayTime": true})", "2025-03-01T04:00:00", true},
           Case{R"({"DayTime": true})", "2025-03-01T12:00:00", false},
           Case{R"({"NightTime": true})", "2025-03-01T12:00:00", true},
           Case{R"({"DayTime": true, "NightTime": true})", "2025-03-01T12:00:00", true},
           Case{R"({})", "2025-03-01T04:00:00", false},
       }) {
    SCOPED_TRACE(testing::Message() << c.settings << " at " << c.utcNow << " UTC");
    SetUtcNow(c.utcNow);
    const auto config = WithConditions(Format(R"([{{"WeatherConditions": {0}}}])", c.settings));
    EXPECT_EQ(IsValidInStorybook(config), c.holds);
    // Without a container there is no sun to ask.
    EXPECT_FALSE(_porta->IsValid(config).Get());
  }
}

TEST_F(PortaTest, ADayNightConditionDoesNotHoldWhereNoSunServiceIsBound) {
  // With both flags set the condition would hold at any hour if a sun service answered, so the
  // false can only come from the empty container.
  const auto config = WithConditions(R"([{"WeatherConditions": {"DayTime": true,
                                                                 "NightTime": true}}])");
  EXPECT_FALSE(Await(_porta->IsValid(Make<Container>(), config)));
}

TEST_F(PortaTest, TheFirstConditionThatFailsEndsTheEvaluation) {
  // The storybook has no sun table, so asking the sun would fail.
  const auto storybook = Make<Container>();
  storybook->BindInstance(MakeLoader()).As<IConfigLoader>();
  storybook->Bind<SunConditionService>().AsInterfaces();
  MakeReady();
  // The key is not stored yet, and the condition fails even though its expected text is empty: a
  // missing key is not the same as an empty string.
  const auto config =
      WithConditions(R"([{"PlayerPrefsCondition": {"Key": "absent", "StringValue": ""}},
                                         {"WeatherConditions": {"DayTime": true}}])");
  // That this gives false instead of throwing shows that the second condition was never evaluated.
  EXPECT_FALSE(Await(_porta->IsValid(storybook, config)));

  // Once the first holds, the sun is asked, and its error reaches the caller.
  PrefsUtil::SetString("absent", "", false);
  // The result is kept and run to its end first, so that the error is raised by Get inside the
  // matcher and not while waiting.
  const auto failed = _porta->IsValid(storybook, config);
  RunUntil([&] { return failed.IsDone(); });
  EXPECT_THAT([&] { failed.Get(); },
              ThrowsMessage<InvalidDataError>(HasSubstr("SunConditionConfig")));
}

TEST_F(PortaTest, ParametersThatDoNotFitTheirConditionFailTheEvaluation) {
  const auto config = WithConditions(R"([{"DateTimeConditions": {"TimeConstraints": [
                                            {"StartDateTime": "at dawn"}]}}])");
  const auto result = _porta->IsValid(config);
  // The result is complete without running a frame, and the parse error is stored in it: IsValid
  // itself returns normally, and Get throws.
  ASSERT_TRUE(result.IsDone());
  EXPECT_THROW(result.Get(), JsonError);
}

}  // namespace
}  // namespace miravo
