/*
 * Gives the running storybook a tab named after its world, with a page found among the built-in
 * templates. The page is looked for on first need, whether that is activation, deactivation or a
 * direct call, and kept from then on. Activating and deactivating the tab merely show and hide
 * that page.
 */
#include "debug/tabs/StoryBookDebugTab.h"

#include "content/config/StoryBookConfig.h"
#include "foundation/utilities/Logger.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/scene/templates/Template.h"
#include "platform/widgets/text/Text.h"
#include "shell/composition/DiContainerSpawners.h"

namespace miravo {
namespace {

// No config and a config without a world name both read as an empty string, which FindDebugContent
// takes as "no page of its own".
std::string WorldOf(const Ref<IStoryBookConfig>& config) {
  return config ? config->ArWorldName().value_or("") : std::string();
}

}  // namespace

std::string StoryBookDebugContent::Title() const { return WorldOf(StoryBookConfig); }

void StoryBookDebugContent::Inject(const Injector& inject) { inject.Optional(StoryBookConfig); }

void StoryBookDebugContent::OnStart() {
  if (_titleText) _titleText->SetText(Title());
}

void StoryBookDebugContent::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("titleText", _titleText);
}

std::string StoryBookDebugTab::TabName() const { return WorldOf(_storyBookConfig); }

void StoryBookDebugTab::OnActivate() {
  if (const auto content = DebugContent()) content->Owner().SetActive(true);
}

void StoryBookDebugTab::OnDeactivate() {
  if (const auto content = DebugContent()) content->Owner().SetActive(false);
}

Ref<StoryBookDebugContent> StoryBookDebugTab::DebugContent() {
  if (!_isInitialized) {
    // Set before the search, so an outcome of no page at all is remembered too and the folder is
    // not listed again.
    _isInitialized = true;
    _debugContent = FindDebugContent();
    if (_debugContent) _debugContent->Owner().SetActive(false);
  }
  return _debugContent;
}

Ref<StoryBookDebugContent> StoryBookDebugTab::FindDebugContent() {
  const std::string world = WorldOf(_storyBookConfig);
  Ref<Template> found;
  // With an empty name the path would be the bare content folder, and the page of some other
  // storybook could be picked.
  if (!world.empty()) {
    for (const std::string& path : Resources().ListFiles(std::string(ContentFolder) + world)) {
      if (!path.ends_with(".prefab")) continue;
      const auto stored = Resources().Find<Template>(path);
      if (stored && stored->Root().GetComponent<StoryBookDebugContent>()) {
        found = stored;
        break;
      }
    }
  }
  Logger::Log("Loading debug panel for storybook: " + world + " ");
  if (!found) return _fallbackDebugContent;
  // DebugContent hides just the page it is given, so the unused fallback has to be hidden here.
  if (_fallbackDebugContent) _fallbackDebugContent->Owner().SetActive(false);
  const auto content =
      _spawner->InstantiatePrefabForComponent<StoryBookDebugContent>(*found, Owner());
  if (content) content->Owner().SetName(found->Root().Name());
  return content;
}

void StoryBookDebugTab::Inject(const Injector& inject) {
  inject.Optional(_storyBookConfig);
  // Required, unlike the config: FindDebugContent uses the spawner without a check.
  inject(_spawner);
}

void StoryBookDebugTab::Fields(FieldList& fields) {
  Component::Fields(fields);
  fields("fallbackDebugContent", _fallbackDebugContent);
}

}  // namespace miravo
