#include "platform/widgets/text/typesetting/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/loop/AppWide.h"

namespace miravo {
namespace {

/// Loading the rules takes far longer than applying them.
struct LineRules {
  explicit LineRules(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    iterator.reset(icu::BreakIterator::createLineInstance(locale, status));
    if (U_FAILURE(status)) {
      throw NotSupportedError(Format("ICU's line-breaking rules for '{0}' are missing.", locale));
    }
  }

  std::unique_ptr<icu::BreakIterator> iterator;
};

struct AnyLineRules : LineRules {
  AnyLineRules() : LineRules("en@lb=strict") {}
};

/// Japanese has no spaces, and a break between any two characters is allowed; but a name or a
/// short line broken inside a word reads wrong, so a line ends between phrases where it can. These
/// rules load a dictionary, and only once a text needs them.
struct JapaneseLineRules : LineRules {
  JapaneseLineRules() : LineRules("ja@lb=strict;lw=phrase") {}
};

/// Kana are written in Japanese only.
bool HasKana(std::u32string_view text) {
  return std::ranges::any_of(text, [](char32_t character) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(character), &status);
    return U_SUCCESS(status) && (script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA);
  });
}

bool IsHangul(char32_t character) {
  return u_getIntPropertyValue(character, UCHAR_HANGUL_SYLLABLE_TYPE) != U_HST_NOT_APPLICABLE;
}

/// Numbers, Latin words and brackets take Korean endings too.
bool IsInsideKoreanWord(char32_t before, char32_t after) {
  return (IsHangul(before) && u_isalnum(after)) ||
         (IsHangul(after) && (u_isalnum(before) || u_charType(before) == U_END_PUNCTUATION));
}

}  // namespace

std::vector<LineBreak> FindLineBreaks(std::u32string_view text) {
  const auto utf16 = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                                   static_cast<int32_t>(text.size()));
  icu::BreakIterator& rules =
      HasKana(text) ? *AppWide<JapaneseLineRules>().iterator : *AppWide<AnyLineRules>().iterator;
  rules.setText(utf16);

  std::vector<LineBreak> breaks(text.size(), LineBreak::Forbidden);
  size_t count = 0;
  for (int32_t from = 0, to = rules.next(); to != UBRK_DONE; from = to, to = rules.next()) {
    count += utf16.countChar32(from, to - from);
    if (rules.getRuleStatus() >= UBRK_LINE_HARD) {
      breaks[count - 1] = LineBreak::Required;
    } else if (count == text.size() || !IsInsideKoreanWord(text[count - 1], text[count])) {
      breaks[count - 1] = LineBreak::Allowed;
    }
  }
  return breaks;
}

}  // namespace miravo
