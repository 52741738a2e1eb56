/*
 * Looks up active scene objects by name for scripted input. ObjectsNamed finds exact matches for
 * the end of a path, ScreenPointOf turns a match into a point to touch, and NearestNames offers
 * suggestions ranked by edit distance. Nothing is kept between calls, so an answer holds only
 * until the scene changes.
 */
#include "player/tour/ObjectNames.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "platform/render/Screen.h"
#include "platform/render/drawing/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/widgets/canvas/ScreenSpace.h"

namespace miravo {
namespace {

constexpr size_t kNearestCount = 5;

/// As many names from the end of `path` as `like` has.
std::string_view EndOf(std::string_view path, std::string_view like) {
  const auto names = Split(path, '/');
  const size_t count = std::min(names.size(), Split(like, '/').size());
  // The pieces from Split must point into `path`, since their address gives the offset.
  // "Canvas/Dialog/Yes" cut like "Dialog/No" leaves "Dialog/Yes".
  return path.substr(names[names.size() - count].data() - path.data());
}

/// How many characters must be added, removed or replaced to get from one to the other.
size_t EditDistance(std::string_view from, std::string_view to) {
  std::vector<size_t> row(to.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (const unsigned char c : from) {
    // One row of the table is enough: `diagonal` keeps the value above and to the left, which the
    // row itself has already overwritten. Case is ignored, so "Yes" to "yet" costs 1.
    size_t diagonal = row[0]++;
    for (size_t at = 1; at < row.size(); ++at) {
      const bool differs = std::tolower(c) != std::tolower(static_cast<unsigned char>(to[at - 1]));
      diagonal =
          std::exchange(row[at], std::min({row[at] + 1, row[at - 1] + 1, diagonal + differs}));
    }
  }
  return row.back();
}

}  // namespace

std::vector<Ref<SceneObject>> ObjectsNamed(std::string_view name) {
  const std::string ending = Format("/{0}", name);
  auto objects = AppWide<SceneManager>().ActiveObjects();
  // The slash before both sides keeps matches to whole names and lets a root object match: "Yes"
  // fits "Dialog/Yes" but not "Dialog/OhYes".
  std::erase_if(objects,
                [&](const auto& object) { return !("/" + object->Path()).ends_with(ending); });
  return objects;
}

std::optional<Vec2> ScreenPointOf(const SceneObject& object) {
  if (const auto rect = object.GetComponent<RectTransform>()) {
    const auto pixels = ScreenRectOf(*rect);
    return pixels ? std::optional(pixels->Center()) : std::nullopt;
  }
  const auto camera = Camera::Main();
  if (!camera) return std::nullopt;
  const Vec3 viewport = camera->WorldToViewportPoint(object.GetTransform().Position());
  // A depth of zero or less is not in front of the camera. The point may still lie outside the
  // screen, which the caller has to check.
  return viewport.z > 0 ? std::optional(Vec2(viewport) * AppWide<Screen>().Size()) : std::nullopt;
}

std::vector<std::string> NearestNames(std::string_view name) {
  std::vector<std::pair<size_t, std::string>> ranked;
  for (const auto& object : AppWide<SceneManager>().ActiveObjects()) {
    const std::string path = object->Path();
    ranked.emplace_back(EditDistance(name, EndOf(path, name)), path);
  }
  // Pairs sort by distance and then by path, so equally near names come in a steady order.
  std::ranges::sort(ranked);

  std::vector<std::string> paths;
  for (auto& [distance, path] : ranked) {
    if (paths.size() < kNearestCount) paths.push_back(std::move(path));
  }
  return paths;
}

std::string DescribeTree() {
  std::string text;
  for (const auto& object : AppWide<SceneManager>().ActiveObjects()) {
    for (auto above = object->Parent(); above; above = above->Parent()) text += "  ";
    text += object->Name();
    for (const auto& component : object->Components()) {
      if (!component.As<Transform>()) text += Format(" [{0}]", TypeName(component->Type().type));
    }
    text += '\n';
  }
  return text;
}

}  // namespace miravo
