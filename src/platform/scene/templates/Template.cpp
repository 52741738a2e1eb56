/*
 * Builds a tree of objects from a template file. BuildObject creates an object, or clones a nested
 * template, and Apply goes through its node, recursing through AddChildren and ApplyOverrides.
 * Component keys are only noted as fillings on the way. Build fills them once the tree is
 * complete, so that a field can refer to an object that comes later in the file, and then calls
 * OnFieldsChanged.
 */
#include "platform/scene/templates/Template.h"

#include <filesystem>

#include "platform/core/base/Log.h"
#include "platform/core/loop/AppWide.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {
namespace {

/// Nested templates multiply, so a few small files could otherwise fill the memory.
constexpr size_t kMaxObjects = 20'000;
constexpr size_t kMaxComponents = 100'000;
/// Nesting and overrides add up, so they could otherwise overflow the stack.
constexpr int kMaxLevels = 128;

/// How many objects are being built inside each other, across all the files that are loading.
struct Nesting {
  // Shared through AppWide because a nested template loads with a builder of its own while the
  // outer one is still in Apply.
  int levels = 0;
};

int LevelsAbove(const SceneObject& object) {
  return object.Parent() ? 1 + LevelsAbove(*object.Parent()) : 0;
}

int LevelsFrom(const SceneObject& object) {
  int below = 0;
  for (const auto& child : object.Children()) below = std::max(below, LevelsFrom(*child));
  return 1 + below;
}

// The case of the first letter keeps component keys apart from keys such as "active", so a class
// whose name starts otherwise cannot be named in a template.
bool NamesComponent(std::string_view key) { return !key.empty() && key[0] >= 'A' && key[0] <= 'Z'; }

[[noreturn]] void FailTooDeep(const JsonReader& place) {
  place.Fail(Format("more than {0} levels of objects", kMaxLevels));
}

/// Builds in two passes, first the objects and then the fields, which may refer to any of them.
class TemplateBuilder {
 public:
  explicit TemplateBuilder(const AssetFile& file) : _file(file) {}

  Draft Build() {
    const std::string stem = std::filesystem::path(_file.path).stem();
    Draft draft = BuildObject(JsonTree::Parse(_file.bytes, _file.path), std::nullopt, stem, 0);
    for (const Filling& filling : _fillings) Fill(filling, draft.Root());
    // A loop of its own, so that a component reacting to its fields finds those of the others
    // filled in too.
    for (const Filling& filling : _fillings) filling.component->OnFieldsChanged();
    return draft;
  }

 private:
  // Holds what Fill needs after the first pass. It has a tree of its own because the parsed one in
  // Build is a temporary that is gone by then.
  struct Filling {
    Ref<Component> component;
    /// The object's node, the component's key in it, and what errors call the object.
    JsonTree node;
    std::string key;
    std::string path;
  };

  static std::string Join(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "/" + name;
  }

  // The options point to `references`, which therefore has to outlive them and their reader.
  JsonOptions OptionsAt(const std::string& path, FileReferences& references) const {
    return {JsonManner::Strict, path.empty() ? _file.path : _file.path + ": " + path, &references};
  }

  /// The top object has no `parentPath`. An object's name defaults to that of its template.
  Draft BuildObject(const JsonTree& node, const std::optional<std::string>& parentPath,
                    std::string name, int layer) {
    FileReferences assets(_file.library);
    JsonOptions options = OptionsAt(parentPath ? Join(*parentPath, name) : "", assets);
    const JsonReader json(node, options);

    const auto nestedPath = json.Member("template");
    const auto nested = nestedPath ? ReadJson<Ref<Template>>(*nestedPath) : nullptr;
    // The name in the node wins. Otherwise a child takes its template's name, and the top object
    // keeps the file's stem even if it has a template.
    if (const auto own = json.Member("name")) {
      name = own->Text();
    } else if (parentPath) {
      if (!nested) json.Fail("an object needs a name");
      name = nested->Root().Name();
    }

    Draft draft = nested ? Draft::CloneOf(nested->Root()) : Draft("");
    draft.Root().Walk(Inactive::Included, [this](const SceneObject& object) {
      ++_objectCount;
      _componentCount += object.Components().size();
    });
    // Clones count in full. If 20 children each clone a template of 1,000 objects, the last one
    // makes 20,001 with the top object, and loading fails.
    if (_objectCount > kMaxObjects) json.Fail(Format("more than {0} objects", kMaxObjects));
    if (_componentCount > kMaxComponents) {
      json.Fail(Format("more than {0} components", kMaxComponents));
    }
    draft.Root().SetName(name);
    // A new object starts on its parent's layer, while a clone keeps the layers of its template.
    if (!nested) draft.Root().SetLayer(layer);
    Apply(node, draft.Root(), parentPath ? Join(*parentPath, name) : "", Role::Object);
    return draft;
  }

  enum class Role { Object, Override };

  void Apply(const JsonTree& node, SceneObject& object, const std::string& path, Role role) {
    FileReferences assets(_file.library);
    const JsonOptions options = OptionsAt(path, assets);
    const JsonReader json(node, options);

    int& levels = AppWide<Nesting>().levels;
    // Set up before the check, so that the count also goes down again when the check or anything
    // after it throws.
    const Finally done([&] { --levels; });
    if (++levels > kMaxLevels) FailTooDeep(json);

    // First, whatever its place in the node, since the children take it over.
    if (const auto layer = json.Member("layer")) {
      const auto number = static_cast<int>(layer->Integer(0, 31));
      // Also reaches the objects cloned from a template. Children listed in this node do not exist
      // yet: they start from this layer and can still choose their own.
      object.Walk(Inactive::Included, [&](SceneObject& below) { below.SetLayer(number); });
    }
    json.ForEachMember([&](const std::string& key, const JsonReader& value) {
      if (NamesComponent(key)) {
        _fillings.push_back({FindOrAdd(object, key, value), node, key, path});
      } else if (key == "active") {
        object.SetActive(value.Bool());
      } else if (key == "children") {
        AddChildren(value, object, path);
      } else if (key == "overrides") {
        ApplyOverrides(value, object, path);
      } else if (key != "layer" &&
                 (role == Role::Override || (key != "name" && key != "template"))) {
        // An override also ends here with "name" or "template", because the object it changes
        // already exists. For an object, BuildObject has read both.
        value.Fail("unknown key");
      }
    });
  }

  static Ref<Component> FindOrAdd(SceneObject& object, const std::string& key,
                                  const JsonReader& place) {
    const auto wanted = ComponentKey::Parse(key, place);
    // Adds at most one component and looks again. With one BoxCollider present, "BoxCollider#2"
    // adds the second; with none, it adds the first, still finds no second and fails.
    if (!wanted.FindOn(object)) object.AddComponent(wanted.type);
    if (auto component = wanted.FindOn(object)) return component;
    place.Fail("the components of one class are numbered in order");
  }

  void AddChildren(const JsonReader& nodes, SceneObject& parent, const std::string& path) {
    for (size_t index = 0; index < nodes.ItemCount(); ++index) {
      const std::string untilNamed = Format("children[{0}]", index);
      Draft child = BuildObject(nodes.Item(index).Tree(), path, untilNamed, parent.Layer());
      // Counts the finished trees, since Apply does not see the levels inside a clone. A parent
      // with 100 levels above it can take a child of 27, as 100 + 1 + 27 is 128; a child of 28
      // fails.
      if (LevelsAbove(parent) + LevelsFrom(child.Root()) >= kMaxLevels) FailTooDeep(nodes);
      std::move(child).Place(parent);
    }
  }

  void ApplyOverrides(const JsonReader& overrides, SceneObject& object, const std::string& path) {
    overrides.ForEachMember([&](const std::string& below, const JsonReader& node) {
      const auto target = object.Find(below);
      // The path starts at the object that holds the overrides, not at the top of the file.
      if (!target) node.Fail(Format("there is no object at '{0}'", below));
      Apply(node.Tree(), *target, Join(path, below), Role::Override);
    });
  }

  void Fill(const Filling& filling, SceneObject& top) const {
    // Now with the top and the component's owner, so object paths resolve, which the references of
    // the first pass refuse.
    FileReferences references(_file.library, &top, &filling.component->Owner());
    const JsonOptions options = OptionsAt(filling.path, references);
    const JsonReader json(filling.node, options);
    // The member exists, since its key was taken from this very node.
    ReadJson(*json.Member(filling.key), *filling.component);
  }

  const AssetFile& _file;
  std::vector<Filling> _fillings;
  size_t _objectCount = 0;
  size_t _componentCount = 0;
};

}  // namespace

Ref<Template> Template::Load(const AssetFile& file) {
  return Make<Template>(TemplateBuilder(file).Build());
}

}  // namespace miravo
