#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace miravo {

using Seconds = std::chrono::duration<double>;

/// A calendar date and time of day. It carries no zone: whoever holds one knows which it is in.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

/// Reads ISO 8601, "2025-01-31" or "2025-01-31T18:30[:00[.5]]". A zone suffix is accepted and
/// the time is taken as written.
std::optional<DateTime> ParseDateTime(std::string_view text);

/// Fills `yyyy`, `MM`, `dd`, `HH`, `mm`, `ss` and `ffffff`, and copies the rest of the pattern.
std::string FormatDateTime(DateTime time, std::string_view pattern);

}  // namespace miravo
