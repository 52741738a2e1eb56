#include "platform/core/base/DateTime.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Math.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

enum class Tier { DEVELOPMENT = 0, PRODUCTION = 2, enUS, Last = 127 };

TEST(FormatTest, FillsItems) {
  const std::pair<std::string, std::string> cases[] = {
      {Format("{1} {0}{0} {{{2}}}", "a", 7, true), "7 aa {True}"},
      {Format("{0} {1} {2}", 0.1f, 2.0, Tier::PRODUCTION), "0.1 2 PRODUCTION"},
      {Format("{0:F2} {1:F2} {2:F0} {3:F1} {4:F1}", 3.14159, 5, 2.5f, -0.25, -0.01),
       "3.14 5.00 3 -0.3 0.0"},
      {Format("{0:D1}:{1:D2} {2:D3} {3:X4}", 1, 5, -7, 255), "1:05 -007 00FF"},
      {Format("{0:N0} {1:00} {2:0.0#}", -1234567, 4.2, 1.5), "-1,234,567 04 1.5"},
      {Format("[{0,4}][{0,-4}][{1:F2}]", 12, "text"), "[  12][12  ][text]"},
      {Format("{0:F2} {1}", NAN, -HUGE_VAL), "NaN -Infinity"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(FormatTest, RefusesABadFormat) {
  for (const char* format :
       {"{", "}", "{0", "{}", "{1}", "{-1}", "{a}", "{0:Q}", "{0:D2}", "{0:F-1}", "{0:F99999}",
        "{0,2000000000}", "{0,1,2}", "{99999999999999999999}"}) {
    EXPECT_THROW(Format(format, 1.5), FormatError) << format;
  }
}

TEST(EnumTest, NamesAndNumbers) {
  EXPECT_EQ(EnumName(Tier::Last), "Last");
  EXPECT_EQ(EnumName(Tier{1}), "1");
  EXPECT_EQ(ParseEnum<Tier>("enUS"), Tier::enUS);
  EXPECT_EQ(ParseEnum<Tier>("2"), Tier::PRODUCTION);
  EXPECT_EQ(ParseEnum<Tier>("ENUS", LetterCase::Ignored), Tier::enUS);
  for (const char* text : {"ENUS", "", "2x"}) {
    EXPECT_EQ(ParseEnum<Tier>(text), std::nullopt) << text;
  }
}

TEST(DateTimeTest, ReadsIsoAndTakesTheTimeAsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"2024-02-29", "2024-02-29-000000.000000"},
      {"2025-01-31T18:30", "2025-01-31-183000.000000"},
      {"0001-01-01 00:00:59.25Z", "0001-01-01-000059.250000"},
      {"9999-12-31T23:59:59.9999999+08:00", "9999-12-31-235959.999999"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(FormatDateTime(ParseDateTime(text).value(), "yyyy-MM-dd-HHmmss.ffffff"), expected);
  }
  for (const char* text : {"", "2025-02-29", "2025-1-1", "2025-01-01T24:00", "2025-01-01Tx"}) {
    EXPECT_EQ(ParseDateTime(text), std::nullopt) << text;
  }
}

TEST(ColorTest, ReadsHtml) {
  EXPECT_EQ(Color::Parse("#f00"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Color::Parse("#00FF0033"), (Color{0, 1, 0, 0.2f}));
  EXPECT_EQ(Color::Parse("Blue"), (Color{0, 0, 1, 1}));
  for (const char* text : {"", "#", "f00", "#ff000", "#-10000", "#ggg"}) {
    EXPECT_EQ(Color::Parse(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace miravo
