/*
 * Reads and writes dates and times by fixed shapes. `ParseDateTime` has `Take` cut one piece after
 * another off the front of the text, so the calls must follow the order of the text. An absent
 * piece counts as zero, and one check at the end rejects leftover text and values out of range.
 * `FormatDateTime` replaces the tokens of a pattern instead.
 */
#include "platform/core/base/DateTime.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/base/Strings.h"

namespace miravo {
namespace {

using namespace std::chrono;

/// Takes a prefix of the given shape off `text`, where '9' stands for any digit; else nothing.
std::string_view Take(std::string_view& text, std::string_view shape) {
  const std::string_view prefix = text.substr(0, shape.size());
  const auto fits = [](char c, char wanted) {
    return wanted == '9' ? c >= '0' && c <= '9' : c == wanted;
  };
  if (!std::ranges::equal(prefix, shape, fits)) return {};
  text.remove_prefix(shape.size());
  return prefix;
}

// The dereference relies on `Take` having matched digits at these positions; an absent piece is
// empty and reads as 0.
int NumberAt(std::string_view text, size_t at, size_t digits) {
  return text.empty() ? 0 : *ParseNumber<int>(text.substr(at, digits));
}

// Each digit is worth a tenth of the one before, so `.25` gives 200 ms + 50 ms. After six digits
// `place` is 0, and further ones are consumed without effect.
microseconds TakeFraction(std::string_view& text) {
  microseconds fraction{};
  if (Take(text, ".").empty()) return fraction;
  microseconds place = 100ms;
  for (auto digit = Take(text, "9"); !digit.empty(); digit = Take(text, "9"), place /= 10) {
    fraction += place * NumberAt(digit, 0, 1);
  }
  return fraction;
}

}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text) {
  const auto dateText = Take(text, "9999-99-99");
  const year_month_day date =
      year(NumberAt(dateText, 0, 4)) / NumberAt(dateText, 5, 2) / NumberAt(dateText, 8, 2);

  auto timeText = Take(text, "T99:99");
  if (timeText.empty()) timeText = Take(text, " 99:99");
  const hours hour(NumberAt(timeText, 1, 2));
  const minutes minute(NumberAt(timeText, 4, 2));
  const seconds second(timeText.empty() ? 0 : NumberAt(Take(text, ":99"), 1, 2));
  const microseconds fraction = TakeFraction(text);
  for (const auto* zone : {"Z", "+99:99", "-99:99"}) {
    if (!Take(text, zone).empty()) break;
  }

  // A missing date arrives as year, month and day 0, which `ok` refuses.
  if (!text.empty() || !date.ok() || hour > 23h || minute > 59min || second > 59s) {
    return std::nullopt;
  }
  return sys_days(date) + hour + minute + second + fraction;
}

std::string FormatDateTime(DateTime time, std::string_view pattern) {
  // Rounds down rather than towards zero, so a moment before 1970 still gets a time of day that is
  // not negative.
  const sys_days day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss clock(time - day);
  const std::pair<std::string_view, int64_t> parts[] = {
      {"yyyy", static_cast<int>(date.year())},   {"MM", static_cast<unsigned>(date.month())},
      {"dd", static_cast<unsigned>(date.day())}, {"HH", clock.hours().count()},
      {"mm", clock.minutes().count()},           {"ss", clock.seconds().count()},
      {"ffffff", clock.subseconds().count()},
  };
  std::string text(pattern);
  for (const auto& [token, value] : parts) {
    text = ReplaceAll(text, token, fmt::format("{:0{}}", value, token.size()));
  }
  return text;
}

}  // namespace miravo
