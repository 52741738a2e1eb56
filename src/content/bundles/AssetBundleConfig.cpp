/*
 * Turns a bundle index into bytes and back, in the runtime's binary object format. Reading checks
 * class and member names before it takes values, so data of another shape ends in `NrbfError` and
 * never in a half-filled config. Writing builds the same tree of objects and lists and hands it to
 * `WriteNrbf`. Both directions keep a null dependency list apart from an empty one.
 */
#include "content/bundles/AssetBundleConfig.h"

#include <algorithm>

#include "platform/core/base/Format.h"
#include "platform/io/nrbf/Nrbf.h"

namespace miravo {
namespace {

constexpr std::string_view kConfigClass = "AssetBundleConfig";
constexpr std::string_view kEntryClass = "ABBase";

NrbfType StringType() { return NrbfType::Of(NrbfKind::String); }
NrbfType StringListType() { return NrbfType::ListOf(StringType()); }

// Both lists are sorted before they are compared, so the order of the members is free, but a
// missing, extra or repeated one throws. `names` comes by value because it is sorted here; the
// views in `found` point into `object`.
void RequireMembers(const NrbfObject& object, std::vector<std::string_view> names,
                    std::string_view source) {
  std::vector<std::string_view> found;
  found.reserve(object.members.size());
  for (const NrbfMember& member : object.members) found.push_back(member.name);
  std::ranges::sort(names);
  std::ranges::sort(found);
  if (found != names) {
    throw NrbfError(
        Format("'{0}' is not an index that can be read: the class '{1}' has other "
               "members than an index has.",
               source, object.className));
  }
}

// A null string holds no `std::string` and becomes empty text, so null and empty are the same from
// here on.
std::string Text(const NrbfObject& object, std::string_view name) {
  const NrbfValue& value = object.Member(name, NrbfKind::String).value;
  const auto* text = std::get_if<std::string>(&value);
  return text ? *text : std::string();
}

// Gives a null pointer for a null list. Otherwise the list still belongs to `object`, so the
// pointer is good only while that keeps it.
const NrbfList* List(const NrbfObject& object, std::string_view name) {
  const NrbfValue& value = object.Member(name, NrbfKind::List).value;
  const auto* list = std::get_if<std::shared_ptr<const NrbfList>>(&value);
  return list ? list->get() : nullptr;
}

}  // namespace

AssetBundleConfig AssetBundleConfig::Read(std::string_view bytes, std::string_view source) {
  const NrbfObject root =
      ReadNrbf(bytes, {std::string(kConfigClass), std::string(kEntryClass)}, source);
  // Throws on every call, and the code below counts on that: `**entry` is reached only when
  // `entry` is not null.
  const auto fail = [&](std::string_view what) -> void {
    throw NrbfError(Format("'{0}' is not an index that can be read: {1}.", source, what));
  };
  if (root.className != kConfigClass) fail("its root is no " + std::string(kConfigClass));
  RequireMembers(root, {"ABList"}, source);

  AssetBundleConfig config;
  const NrbfList* entries = List(root, "ABList");
  // A null list reads as an index with no entries, not as an error.
  if (!entries) return config;
  // The element type belongs to the list, so even an empty list of another class is refused.
  if (entries->element.className != kEntryClass) fail("its list holds no entries");
  for (const NrbfValue& item : entries->items) {
    const auto* entry = std::get_if<std::shared_ptr<const NrbfObject>>(&item);
    if (!entry) fail("an entry is null");
    const NrbfObject& object = **entry;
    RequireMembers(object, {"Path", "Crc", "ABName", "AssetName", "ABDependencies"}, source);
    ABBase& read = config.ABList.emplace_back();
    read.Path = Text(object, "Path");
    read.Crc = std::get<uint32_t>(object.Member("Crc", NrbfKind::UInt32).value);
    read.ABName = Text(object, "ABName");
    read.AssetName = Text(object, "AssetName");
    // A null list leaves `ABDependencies` without a value, while a list of no names gives an empty
    // vector.
    if (const NrbfList* names = List(object, "ABDependencies")) {
      if (names->element.kind != NrbfKind::String) fail("its dependencies are not names");
      auto& dependencies = read.ABDependencies.emplace();
      for (const NrbfValue& name : names->items) {
        const auto* text = std::get_if<std::string>(&name);
        // A null name keeps its place in the list, as an empty string.
        dependencies.push_back(text ? *text : std::string());
      }
    }
  }
  return config;
}

std::string AssetBundleConfig::Write() const {
  auto entries =
      std::make_shared<NrbfList>(NrbfList{NrbfType::ObjectOf(std::string(kEntryClass)), {}});
  for (const ABBase& entry : ABList) {
    // Stays null unless the entry has a list, even an empty one.
    NrbfValue dependencies;
    if (entry.ABDependencies) {
      auto names = std::make_shared<NrbfList>(NrbfList{StringType(), {}});
      for (const std::string& name : *entry.ABDependencies) names->items.emplace_back(name);
      dependencies = std::shared_ptr<const NrbfList>(std::move(names));
    }
    entries->items.emplace_back(std::make_shared<const NrbfObject>(
        NrbfObject{std::string(kEntryClass),
                   {{"Path", StringType(), entry.Path},
                    {"Crc", NrbfType::Of(NrbfKind::UInt32), entry.Crc},
                    {"ABName", StringType(), entry.ABName},
                    {"AssetName", StringType(), entry.AssetName},
                    {"ABDependencies", StringListType(), std::move(dependencies)}}}));
  }
  const NrbfObject root{std::string(kConfigClass),
                        {{"ABList", NrbfType::ListOf(NrbfType::ObjectOf(std::string(kEntryClass))),
                          std::shared_ptr<const NrbfList>(std::move(entries))}}};
  return WriteNrbf(root, kLibrary);
}

}  // namespace miravo
