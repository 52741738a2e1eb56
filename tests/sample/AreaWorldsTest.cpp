#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <set>

#include "content/config/ArConfigModels.h"
#include "platform/core/json/Json.h"
#include "samplemedia/SampleMedia.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// One object of an area model as its template and those it nests describe it: its tags, its
/// components' fields, and its children by name.
struct ModelObject {
  std::set<std::string> tags;
  json components = json::object();
  std::map<std::string, ModelObject> children;
};

/// Reads templates as text, since what is checked here is what the files say: what the area
/// worlds' settings name must be found in them.
class Templates {
 public:
  explicit Templates(fs::path assets) : _assets(std::move(assets)) {}

  /// Whether the asset exists, drawn (an SVG that the build turns into the PNG) or as it is.
  bool HasAsset(const std::string& path) const {
    if (fs::is_regular_file(_assets / path)) return true;
    return path.ends_with(".png") &&
           fs::is_regular_file(_assets / (path.substr(0, path.size() - 4) + ".svg"));
  }

  json Template(const std::string& path) const {
    const fs::path file = _assets / (path.ends_with(".prefab") ? path : path + ".prefab");
    EXPECT_TRUE(fs::is_regular_file(file)) << path;
    return json::parse(ReadText(file), nullptr, true, true);
  }

  /// The object that a template makes, with the templates it nests and their overrides applied.
  ModelObject Object(const json& node) const {
    ModelObject object;
    if (node.contains("template")) object = Object(Template(node["template"]));
    for (const auto& [key, value] : node.items()) {
      if (!value.is_object() || !std::isupper(static_cast<unsigned char>(key[0]))) continue;
      if (key == "SceneObjectTag") {
        for (const auto& tag : value["Tags"]) object.tags.insert(tag);
      }
      object.components[key].update(value);
    }
    if (node.contains("children")) {
      for (const auto& child : node["children"]) {
        const std::string name =
            child.contains("name") ? child["name"].get<std::string>()
                                   : fs::path(child["template"].get<std::string>()).stem().string();
        object.children[name] = Object(child);
      }
    }
    if (node.contains("overrides")) {
      for (const auto& [path, change] : node["overrides"].items()) {
        ModelObject* target = Find(object, path);
        EXPECT_NE(target, nullptr) << "an override of " << path;
        if (!target) continue;
        for (const auto& [key, value] : change.items()) {
          if (value.is_object()) target->components[key].update(value);
        }
      }
    }
    return object;
  }

  /// The object at a path of names below `root`; none if absent.
  template <class Object>
  static Object* Find(Object& root, const std::string& path) {
    Object* object = &root;
    for (size_t start = 0; object && start <= path.size();) {
      const size_t slash = std::min(path.find('/', start), path.size());
      const auto child = object->children.find(path.substr(start, slash - start));
      object = child == object->children.end() ? nullptr : &child->second;
      start = slash + 1;
    }
    return object;
  }

  /// The objects below `root`, itself included, that carry the tag.
  static std::vector<const ModelObject*> Tagged(const ModelObject& root, const std::string& tag) {
    std::vector<const ModelObject*> found;
    if (root.tags.contains(tag)) found.push_back(&root);
    for (const auto& [name, child] : root.children) {
      for (const ModelObject* object : Tagged(child, tag)) found.push_back(object);
    }
    return found;
  }

  /// Every tag, and every text key of a `UiLocalizationText`, on and below `root`.
  static void Collect(const ModelObject& root, std::set<std::string>& tags,
                      std::set<std::string>& keys) {
    tags.insert(root.tags.begin(), root.tags.end());
    if (root.components.contains("UiLocalizationText")) {
      keys.insert(root.components["UiLocalizationText"]["key"].get<std::string>());
    }
    for (const auto& [name, child] : root.children) Collect(child, tags, keys);
  }

 private:
  fs::path _assets;
};

/// An area world's settings and texts, and its templates.
class AreaWorld : public Templates {
 public:
  AreaWorld(const fs::path& source, const std::string& world)
      : Templates(source / "sample/park/storybooks" / world / "assets"),
        _folder(source / "sample/park/storybooks" / world) {
    settings = FromJson<RududAvurSettingDataRepositoryModel>(
        ReadText(_folder / "config/rududAvurSetting.json"), {.source = "rududAvurSetting.json"});
    raw = json::parse(ReadText(_folder / "config/rududAvurSetting.json"));
    for (const char* language : {"enUS", "zhHK", "zhCN", "ja", "ko"}) {
      const auto texts =
          json::parse(ReadText(_folder / "localisation" / (language + std::string(".json"))));
      for (const auto& entry : texts["TextLocalization"]) keys[language].insert(entry["Key"]);
    }
  }

  RududAvurSettingDataRepositoryModel settings;
  json raw;
  std::map<std::string, std::set<std::string>> keys;

 private:
  fs::path _folder;
};

/// Every effect template has its director and its timeline at its top, with a sound that the
/// sample build makes.
void ExpectEffect(const json& effect, const std::set<std::string>& sounds) {
  ASSERT_TRUE(effect.contains("ArEffectDirector"));
  EXPECT_EQ(effect["ArEffectDirector"]["_playableDirector"], ".");
  ASSERT_TRUE(effect.contains("TimelineDirector"));
  EXPECT_GT(effect["TimelineDirector"]["timeline"]["duration"].get<double>(), 0);
  ASSERT_TRUE(effect.contains("AudioSource"));
  EXPECT_TRUE(sounds.contains(effect["AudioSource"]["clip"])) << effect["AudioSource"]["clip"];
}

std::set<std::string> Paths(const std::vector<sample::MediaFile>& media) {
  std::set<std::string> paths;
  for (const auto& file : media) paths.emplace(file.path);
  return paths;
}

class AreaWorldsTest : public AppTest {};

TEST_F(AreaWorldsTest, WhatTheSettingsNameIsInTheWorldsTemplatesAssetsAndTexts) {
  for (const std::string world : {"magic", "venue"}) {
    SCOPED_TRACE(world);
    const AreaWorld area(SourceFolder(), world);
    const bool isMagic = world == "magic";
    const auto sounds = Paths(isMagic ? sample::MagicMedia() : sample::VenueMedia());
    const auto& filters = *area.settings.ArFilters;
    ASSERT_GE(filters.size(), 3u);

    // A day model and a night model, told apart by their conditions alone.
    std::set<std::string> times;
    for (const auto& [id, target] : *area.settings.AreaTargets) {
      SCOPED_TRACE(id);
      for (const auto& condition : area.raw["AreaTargets"][id]["Conditions"]) {
        for (const auto& [flag, value] : condition["WeatherConditions"].items()) {
          if (value.get<bool>()) times.insert(flag);
        }
      }
      const ModelObject model = area.Object(area.Template(*target.BaseModelPrefabPath));
      for (const std::string& filterId : *target.SupportedArFilterIds) {
        SCOPED_TRACE(filterId);
        ASSERT_TRUE(filters.contains(filterId));
        const RududAvurArFilterData& filter = filters.at(filterId);
        const auto places = Templates::Tagged(model, *filter.PositionTag);
        ASSERT_EQ(places.size(), 1u);
        const ModelObject& place = *places[0];
        if (isMagic) {
          // The anchor's two transforms are objects below it.
          const json& anchor = place.components.at("MagicAnchor");
          for (const char* field : {"ViewingTargetTransform", "EffectAnchorTransform"}) {
            EXPECT_NE(Templates::Find(place, anchor[field].get<std::string>()), nullptr) << field;
          }
        } else {
          // Each zone that the lens names is in the model once, and so is its sign.
          for (const std::string& zone : *filter.ValidViewAreas) {
            int count = 0;
            for (const ModelObject* volume : Templates::Tagged(model, "ValidViewArea")) {
              const auto& components = volume->components;
              ASSERT_TRUE(components.contains("ValidViewArea"));
              EXPECT_TRUE(components["BoxCollider"]["isTrigger"].get<bool>());
              count += components["ValidViewArea"]["Id"] == zone;
            }
            EXPECT_EQ(count, 1) << zone;
          }
          EXPECT_EQ(Templates::Tagged(model, *filter.SignagePositionTag).size(), 1u);
        }
        ASSERT_TRUE(filter.ArEffects && !filter.ArEffects->empty());
        EXPECT_EQ(filter.ArEffectSelectionEnable, filter.ArEffects->size() > 1);
        for (const AreaTargetEffectJsonModel& effect : *filter.ArEffects) {
          EXPECT_TRUE(area.HasAsset(*effect.IconPath)) << *effect.IconPath;
          if (effect.EffectPath->empty()) {
            // Placed in the model already, asleep under the lens's place.
            ASSERT_FALSE(isMagic);
            const auto roots = Templates::Tagged(place, *effect.EffectRootTag);
            ASSERT_EQ(roots.size(), 1u);
            ExpectEffect(roots[0]->components, sounds);
          } else {
            ExpectEffect(area.Template(*effect.EffectPath), sounds);
          }
        }
      }
    }
    EXPECT_EQ(times, (std::set<std::string>{"DayTime", "NightTime"}));

    // The pictures, the card videos the sample build makes, and the texts in every language.
    for (const auto& [id, filter] : filters) {
      SCOPED_TRACE(id);
      EXPECT_TRUE(area.HasAsset(*filter.IconImagePath));
      std::vector<std::string> texts;
      if (isMagic) {
        EXPECT_TRUE(area.HasAsset(*filter.PreviewImagePath));
        EXPECT_TRUE(area.HasAsset(*filter.InfoThumbnailPath));
        EXPECT_TRUE(sounds.contains(*filter.PreviewVideoPath)) << *filter.PreviewVideoPath;
        texts = {*filter.InfoDescriptionKey, *filter.LocationNameKey};
      }
      for (const auto& [language, keys] : area.keys) {
        for (const std::string& key : texts)
          EXPECT_TRUE(keys.contains(key)) << language << " " << key;
      }
    }
  }
}

TEST_F(AreaWorldsTest, TheLensViewPagesFindTheirTextsInTheirWorldsAndTheVenuesSignageTags) {
  const Templates common(SourceFolder() / "sample/park/storybooks/common/assets");
  struct Case {
    std::string world;
    std::vector<std::string> pages;
  };
  for (const Case& c :
       {Case{"magic",
             {"UI/Panels/RududAvurLensViewPage.prefab", "UI/Panels/ChooseMagicPanel.prefab",
              "UI/Shared/MagicCard.prefab"}},
        Case{"venue",
             {"UI/Panels/SelvikLensViewPage.prefab", "UI/Panels/SelvikIntroductionPage.prefab"}}}) {
    SCOPED_TRACE(c.world);
    const AreaWorld area(SourceFolder(), c.world);
    std::set<std::string> tags;
    std::set<std::string> keys;
    for (const std::string& page : c.pages) {
      Templates::Collect(common.Object(common.Template(page)), tags, keys);
    }
    EXPECT_FALSE(keys.empty());
    for (const auto& [language, have] : area.keys) {
      for (const std::string& key : keys) EXPECT_TRUE(have.contains(key)) << language << " " << key;
    }
    if (c.world != "venue") continue;
    // What the signage guide looks for on the page: a group for each direction, and each lens's
    // icon and message.
    for (const auto& [direction, setting] :
         *area.settings.SignageSetting->SignageDirectionMapping) {
      EXPECT_TRUE(tags.contains(*setting.GameObjectTag)) << *setting.GameObjectTag;
    }
    for (const auto& [id, filter] : *area.settings.ArFilters) {
      EXPECT_TRUE(tags.contains(*filter.SignageIconTag)) << id;
      EXPECT_TRUE(tags.contains(*filter.SignageGuideMessageTag)) << id;
    }
  }
}

}  // namespace
}  // namespace miravo
