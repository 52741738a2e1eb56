#pragma once

#include <optional>
#include <string>

#include "content/wildcards/Wildcards.h"
#include "platform/core/json/Json.h"

namespace miravo {

/// The extra data of an analytics event.
struct Data {
  /// May hold wildcard tokens.
  std::string category;

  MIRAVO_FIELDS(category)
};

/// One analytics event, as the host tracks it. Records built in code copy a template's, and then
/// share its `data`.
struct ValueContent {
  /// The kind of tracking call that the host makes for it.
  std::string trackType;
  /// May hold wildcard tokens.
  std::string name;
  Ref<Data> data = Make<Data>();

  MIRAVO_FIELDS(trackType, name, data)

  /// Replaces the tokens of `name` and of the category in place.
  void ReplaceWildcards(const std::optional<WildcardTable>& wildcards);
};

}  // namespace miravo
