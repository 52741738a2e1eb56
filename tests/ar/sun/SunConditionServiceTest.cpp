/*
 * Checks when the service calls it night, from a table that gives sunrise and sunset per month and
 * day. Tests store a table, load it through the service, set the app-wide clock in UTC and ask.
 * The park runs eight hours ahead of UTC, so 21:59 on 28 February is 05:59 on 1 March there, and
 * the entry of the park's date is the one that counts.
 */
#include "ar/sun/SunConditionService.h"
#include "platform/core/loop/Clock.h"
#include "support/ConfigTest.h"

namespace miravo {
namespace {

class SunConditionServiceTest : public ConfigTest {
 protected:
  // The table has to be stored before the service loads it; the service is returned once the load
  // has finished.
  Ref<SunConditionService> Loaded(std::string_view table) {
    Store("sunCondition.json", table);
    const auto sun = Make<SunConditionService>(MakeLoader());
    MakeReady();
    Await(sun->Load());
    return sun;
  }
};

// The two days differ so that a wrong choice of day shows: 07:30 is day by the 06:00 sunrise of 1
// March but night by the 08:00 of 28 February.
constexpr std::string_view kSpring = R"({"Offset": 0, "Data": {
    "02-28": {"SunriseTime": "08:00", "SunsetTime": "17:00"},
    "03-01": {"SunriseTime": "06:00", "SunsetTime": "18:30"}}})";

TEST_F(SunConditionServiceTest, ItIsNightBeforeSunriseAndAfterSunsetOfTheParksDay) {
  struct Case {
    const char* utcNow;
    int offset;
    bool beforeSunrise;
    bool afterSunset;
  };
  // The offset is in seconds and is taken off the park's time. 10:45 UTC is 18:45 at the park, and
  // 1800 less makes it 18:15, before the sunset at 18:30.
  for (const Case& c : {
           Case{"2025-02-28T21:59:00", 0, true, false},   // 05:59 at the park, on 1 March
           Case{"2025-02-28T22:00:00", 0, false, false},  // sunrise itself is day
           Case{"2025-02-28T23:30:00", 0, false, false},  // 07:30 on 1 March, not on 28 February
           Case{"2025-03-01T10:30:00", 0, false, false},  // sunset itself is day
           Case{"2025-03-01T10:31:00", 0, false, true},
           Case{"2025-03-01T10:45:00", 1800, false, false},  // 18:15 once shifted
           Case{"2025-02-28T22:20:00", 1800, true, false},   // 05:50 once shifted
           Case{"2025-03-01T16:10:00", 0, false, false},     // 2 March has no entry
       }) {
    SCOPED_TRACE(testing::Message() << c.utcNow << " UTC, offset " << c.offset);
    AppWide<Clock>().SetUtcNow(*ParseDateTime(c.utcNow));
    const auto sun =
        Loaded(ReplaceAll(kSpring, R"("Offset": 0)", Format(R"("Offset": {0})", c.offset)));
    EXPECT_EQ(sun->IsBeforeSunrise(), c.beforeSunrise);
    EXPECT_EQ(sun->IsSunset(), c.afterSunset);
    EXPECT_EQ(sun->IsNightTime(), c.beforeSunrise || c.afterSunset);
  }
}

TEST_F(SunConditionServiceTest, TheShiftKeepsTheParksDayWhenItCrossesMidnight) {
  // 00:10 on 1 March, shifted back an hour to 23:10, is compared with 1 March's sunset.
  AppWide<Clock>().SetUtcNow(*ParseDateTime("2025-02-28T16:10:00"));
  const auto sun = Loaded(ReplaceAll(kSpring, R"("Offset": 0)", R"("Offset": 3600)"));
  // The shifted time wraps round to 23:10. A time below zero would count as before sunrise
  // instead.
  EXPECT_TRUE(sun->IsSunset());
  EXPECT_FALSE(sun->IsBeforeSunrise());
}

TEST_F(SunConditionServiceTest, ATestTimeReplacesTheClock) {
  const auto sun = Loaded(kSpring);
  // The test time is taken as the park's own. Read as UTC, 19:00 would be 03:00 on 2 March, which
  // has no entry and so is day.
  sun->SetTestDateTime(*ParseDateTime("2025-03-01T19:00:00"));
  EXPECT_TRUE(sun->IsNightTime());
  sun->SetTestDateTime(*ParseDateTime("2025-03-01T12:00:00"));
  EXPECT_FALSE(sun->IsNightTime());
}

TEST_F(SunConditionServiceTest, ItIsDayUntilTheTableIsLoaded) {
  AppWide<Clock>().SetUtcNow(*ParseDateTime("2025-02-28T20:00:00"));
  Store("sunCondition.json", kSpring);
  const auto sun = Make<SunConditionService>(MakeLoader());
  // 20:00 UTC is 04:00 at the park, well before sunrise, yet without a table the service answers
  // day and does not throw.
  EXPECT_FALSE(sun->IsNightTime());
  const auto loading = sun->Load();
  MakeReady();
  Await(loading);
  EXPECT_TRUE(sun->IsNightTime());
}

TEST_F(SunConditionServiceTest, ATimeNotWrittenHoursColonMinutesFailsTheCheck) {
  // Noon at the park on 1 March, so the day's only entry is the one consulted.
  AppWide<Clock>().SetUtcNow(*ParseDateTime("2025-03-01T04:00:00"));
  for (const char* sunrise : {"6:00", "06:00:00", "24:00", "dawn"}) {
    SCOPED_TRACE(sunrise);
    // Loading accepts the malformed time; the error comes when the time is needed, and its message
    // quotes the text.
    const auto sun = Loaded(Format(
        R"({{"Data": {{"03-01": {{"SunriseTime": "{0}", "SunsetTime": "18:30"}}}}}})", sunrise));
    EXPECT_THAT([&] { sun->IsBeforeSunrise(); }, ThrowsMessage<FormatError>(HasSubstr(sunrise)));
  }
}

TEST_F(SunConditionServiceTest, AStorybookWithoutATableFailsTheLoad) {
  const auto sun = Make<SunConditionService>(MakeLoader());
  MakeReady();
  const auto loading = sun->Load();
  // Waits without taking the result, so that the load's error is thrown by Get, inside the
  // expectation.
  RunUntil([&] { return loading.IsDone(); });
  EXPECT_THROW(loading.Get(), InvalidDataError);
  EXPECT_FALSE(sun->IsNightTime());
}

}  // namespace
}  // namespace miravo
