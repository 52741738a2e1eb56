/*
 * Turns a record's raw JSON list into condition objects: each member name is looked up in a table
 * of kinds, whose reader makes the object and fills it from the member's value. Both GetConditions
 * overloads share one builder, where a null container turns injection off.
 */
#include "gameplay/porta/IPortaConfig.h"

#include <string_view>

#include "gameplay/porta/DateTimeConditions.h"
#include "gameplay/porta/PlayerPrefsCondition.h"
#include "gameplay/porta/WeatherConditions.h"
#include "platform/core/json/Json.h"
#include "platform/inject/Container.h"

namespace miravo {
namespace {

// Each instantiation has the same signature, so the table can hold plain function pointers to
// readers of different condition types.
template <class Condition>
Ref<IPortaCondition> ReadCondition(const JsonReader& settings) {
  const Ref<Condition> condition = Make<Condition>();
  ReadJson(settings, *condition);
  return condition;
}

// A new kind of condition needs an entry in the table below, since a name without one is passed
// over silently.
struct ConditionKind {
  std::string_view name;
  Ref<IPortaCondition> (*read)(const JsonReader& settings);
};

/// Matched exactly, as the files write them.
constexpr ConditionKind kConditionKinds[] = {
    {"WeatherConditions", &ReadCondition<WeatherConditions>},
    {"DateTimeConditions", &ReadCondition<DateTimeConditions>},
    {"PlayerPrefsCondition", &ReadCondition<PlayerPrefsCondition>},
};

}  // namespace

std::vector<Ref<IPortaCondition>> IPortaConfig::GetConditions(Container& container) {
  return BuildConditions(&container);
}

std::vector<Ref<IPortaCondition>> IPortaConfig::GetConditions() { return BuildConditions(nullptr); }

std::vector<Ref<IPortaCondition>> IPortaConfig::BuildConditions(Container* container) {
  // The loop below dereferences the list, so a record without one must be given an empty list
  // first.
  if (!Conditions()) SetConditions(std::vector<JsonTree>());
  const JsonOptions options{.source = "Conditions"};
  std::vector<Ref<IPortaCondition>> conditions;
  for (const JsonTree& element : *Conditions()) {
    if (element.IsNull()) continue;
    // One element may hold several kinds: an object with both "DateTimeConditions" and
    // "WeatherConditions" adds two conditions, and both must then hold.
    JsonReader(element, options)
        .ForEachMember([&](const std::string& name, const JsonReader& settings) {
          for (const ConditionKind& kind : kConditionKinds) {
            if (kind.name != name) continue;
            const Ref<IPortaCondition> condition = kind.read(settings);
            // Injection comes after the parameters are read and before the condition joins the
            // list. Only kinds that are IInjectable take part, which here means WeatherConditions.
            if (const auto injectable = condition.As<IInjectable>(); injectable && container) {
              container->Inject(*injectable);
            }
            conditions.push_back(condition);
          }
        });
  }
  return conditions;
}

}  // namespace miravo
