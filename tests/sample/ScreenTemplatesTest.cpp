#include <set>

#include "content/tags/SceneObjectTag.h"
#include "shell/ShellComponents.h"
#include "shell/launch/ModuleLaunch.h"
#include "support/AppTest.h"
#include "ui/UiComponents.h"
#include "ui/download/DownloadComponents.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;

/// The object at a path of names below `root`, stored objects being read-only; none if absent.
const SceneObject* At(const SceneObject& root, std::string_view path) {
  const SceneObject* object = &root;
  while (object && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* child = nullptr;
    for (const auto& candidate : object->Children()) {
      if (candidate->Name() == name) child = candidate.Get();
    }
    object = child;
    path = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  }
  return object;
}

std::set<std::string> TagsBelow(const SceneObject& root) {
  std::set<std::string> tags;
  for (const auto& tag : root.GetComponentsInChildren<SceneObjectTag>(Inactive::Included)) {
    tags.insert(tag->Tags.begin(), tag->Tags.end());
  }
  return tags;
}

/// The common storybook's assets as its bundle holds them. Its pictures are the built-in ones,
/// drawn from the same SVG files.
class CommonAssets : public AssetLibrary {
 public:
  explicit CommonAssets(const fs::path& source)
      : _source(source / "sample/park/storybooks/common/assets"), _pictures(source / "resources") {}

  std::optional<std::string> ReadFile(const std::string& path) override {
    auto bytes = _source.ReadFile(path);
    return bytes || !path.ends_with(".png") ? bytes : _pictures.ReadFile(path);
  }

 private:
  FolderAssets _source;
  FolderAssets _pictures;
};

class ScreenTemplatesTest : public AppTest {
 protected:
  ScreenTemplatesTest() {
    ModuleLaunch::RegisterComponents();
    RegisterShellComponents();
    RegisterUiComponents();
    RegisterDownloadComponents();
  }

  Ref<Template> Screen(const std::string& path) { return _common->Load<Template>(path); }

  Ref<AssetLibrary> _common = Make<CommonAssets>(SourceFolder());
};

TEST_F(ScreenTemplatesTest, EachScreenHasTheChildrenAndTagsThatItsPanelBindsBy) {
  struct Case {
    std::string path;
    std::vector<std::string> children;
    std::set<std::string> tags;
  };
  const Case cases[] = {
      {"UI/Panels/ErrorPanel.prefab",
       {},
       {"ErrorPanel_Title", "ErrorPanel_Message", "ErrorPanel_YesButton", "ErrorPanel_NoButton",
        "ErrorPanel_CloseButton", "ErrorPanel_Blocker"}},
      {"UI/Panels/LoadingPanel.prefab", {"Window/Label"}, {}},
      {"UI/Toasts/CollectedToast.prefab", {"SafeArea/Card"}, {}},
  };
  for (const Case& screen : cases) {
    const Ref<Template> stored = Screen(screen.path);
    for (const std::string& child : screen.children) {
      EXPECT_NE(At(stored->Root(), child), nullptr) << screen.path << ": " << child;
    }
    EXPECT_EQ(TagsBelow(stored->Root()), screen.tags) << screen.path;
  }
}

}  // namespace
}  // namespace miravo
