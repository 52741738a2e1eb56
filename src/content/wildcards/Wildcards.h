#pragma once

#include <optional>
#include <string>

#include "platform/core/base/OrderedMap.h"
#include "platform/core/json/Json.h"

namespace miravo {

/// Names and their values, in the order in which the configuration gives them.
using WildcardTable = OrderedMap<std::string, std::string>;

/// A configuration that carries the wildcard table.
class IWildcardConfig {
 public:
  virtual ~IWildcardConfig() = default;
  virtual const std::optional<WildcardTable>& Wildcards() const = 0;
};

/// Marks a configuration object whose texts take part in the replacement.
class IWildcardable {
 public:
  virtual ~IWildcardable() = default;
};

/// Replaces each "<name>" of the table in one text.
class WildcardHelper {
 public:
  static constexpr std::string_view Pattern = "<{0}>";

  /// Entries apply in the table's order, each to the result of those before it. An absent table
  /// leaves the text as it is; an absent text stays absent.
  static std::optional<std::string> ReplaceWildcards(const std::optional<WildcardTable>& wildcards,
                                                     std::optional<std::string> text);
};

/// A reference to a configuration object that takes part.
template <class V>
concept WildcardableRef = requires(const V& ref) {
  ref.Get();
} && IsA<std::remove_pointer_t<decltype(std::declval<V>().Get())>, IWildcardable>;

/// Replaces the wildcards in every text of a configuration object and, recursively, of the
/// configuration objects it holds. Maps, lists and other values are left alone.
class ConfigWildcarder {
 public:
  /// With the object's own table; returns the object, changed in place.
  template <class T>
  static Ref<T> ReplaceWildcards(Ref<T> config) {
    if (config && config->Wildcards()) DoWildcarding(*config, *config->Wildcards());
    return config;
  }

  /// With another object's table.
  template <class T1, class T2>
  static Ref<T1> ReplaceWildcards(Ref<T1> config, const Ref<T2>& wildcardConfig) {
    if (config && wildcardConfig && wildcardConfig->Wildcards()) {
      DoWildcarding(*config, *wildcardConfig->Wildcards());
    }
    return config;
  }

  template <class T>
  static void DoWildcarding(T& config, const WildcardTable& wildcards) {
    Visitor visit{wildcards};
    config.Fields(visit);
  }

 private:
  struct Visitor {
    const WildcardTable& wildcards;

    template <class Value>
    void operator()(std::string_view /*name*/, Value& value) const {
      if constexpr (std::same_as<Value, std::optional<std::string>>) {
        value = WildcardHelper::ReplaceWildcards(wildcards, std::move(value));
      } else if constexpr (std::same_as<Value, std::string>) {
        value = *WildcardHelper::ReplaceWildcards(wildcards, std::move(value));
      } else if constexpr (WildcardableRef<Value>) {
        if (value) DoWildcarding(*value, wildcards);
      }
    }
  };
};

}  // namespace miravo
