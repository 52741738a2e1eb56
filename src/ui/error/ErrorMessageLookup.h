#pragma once

#include <string>
#include <string_view>

#include "content/config/AppConfigModels.h"
#include "platform/core/base/Errors.h"
#include "ui/error/ErrorMessage.h"

namespace miravo {

/// The entry of one level of the error-message mapping, or none.
template <class Value>
const Value* FindEntry(const OptionalMap<Value>& map, std::string_view key) {
  if (!map) return nullptr;
  const auto found = map->find(std::string(key));
  return found == map->end() ? nullptr : &found->second;
}

/// The entry of one level of the error-message mapping. A mapping without it is a fault of the
/// content, which throws `KeyNotFoundError` naming the key.
template <class Value>
const Value& EntryAt(const OptionalMap<Value>& map, std::string_view key) {
  if (const Value* found = FindEntry(map, key)) return *found;
  throw KeyNotFoundError("The error-message mapping has no entry '" + std::string(key) + "'.");
}

/// The message of the endpoint "UnexpectedError", for failures that the mapping does not list;
/// with no actions.
inline ErrorMessage UnexpectedErrorMessage(const ErrorMessageMapping& mapping) {
  const auto& unexpected = EntryAt(mapping.Endpoints, ErrorMessageMapping::UnexpectedErrorKey);
  return ErrorMessage(EntryAt(
      EntryAt(unexpected.ErrorStatusCodes, ErrorMessageMapping::DefaultErrorStatusKey).ErrorCodes,
      ErrorMessageMapping::DefaultErrorCodeKey));
}

}  // namespace miravo
