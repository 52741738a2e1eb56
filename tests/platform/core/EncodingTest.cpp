#include <set>

#include "platform/core/base/Base64.h"
#include "platform/core/base/Guid.h"
#include "platform/core/base/Utf8.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using namespace std::string_view_literals;

TEST(Base64Test, EncodesAndDecodesEveryLengthOfTheLastGroup) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"\xff\xfe\x00?"sv, "//4APw=="},
      {"園遊會", "5ZyS6YGK5pyD"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(DecodeBase64(text), bytes) << text;
  }
  EXPECT_EQ(DecodeBase64(" Zm9v\r\nYg==\n"), "foob");
}

TEST(Base64Test, RefusesWhatIsNotBase64) {
  for (const char* text : {"Zm9", "Zm9v!A==", "Zg=a", "=Zg=", "Z===", "Zg==Zg==", "Zm-_"}) {
    EXPECT_THAT([&] { DecodeBase64(text); },
                ThrowsMessage<FormatError>(HasSubstr("not valid Base64")))
        << text;
  }
}

TEST(Utf8Test, TellsWellFormedTextFromMalformedBytes) {
  for (const char* text : {"", "park", "摩天輪", "🎡 ride", "\xf4\x8f\xbf\xbf"}) {
    EXPECT_TRUE(IsValidUtf8(text)) << text;
  }
  for (const char* text : {"\x80", "\xc3", "a\xe6\x91", "\xc0\xaf", "\xed\xa0\x80",
                           "\xf4\x90\x80\x80", "\xff", "\xe6\x91\x41"}) {
    EXPECT_FALSE(IsValidUtf8(text)) << testing::PrintToString(text);
  }
}

TEST(Utf8Test, SplitsAtUtf16UnitsWithoutCuttingACharacter) {
  EXPECT_EQ(Utf16Length("a摩🎡"), 4u);
  EXPECT_THAT(SplitByUtf16Units("", 4), IsEmpty());
  EXPECT_THAT(SplitByUtf16Units("abcdefg", 3), ElementsAre("abc", "def", "g"));
  // Three units fit, but the pair of the wheel does not go after two letters.
  EXPECT_THAT(SplitByUtf16Units("ab🎡c摩天輪", 3), ElementsAre("ab", "🎡c", "摩天輪"));
  EXPECT_THAT(SplitByUtf16Units("🎡🎡", 2), ElementsAre("🎡", "🎡"));
}

TEST(GuidTest, IsNewEachTimeInTheHyphenatedLowerCaseForm) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string guid = NewGuid();
    EXPECT_THAT(guid, testing::MatchesRegex(
                          "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace miravo
