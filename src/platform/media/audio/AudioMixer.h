#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/templates/References.h"

namespace miravo {

struct AudioMixerGroup;

/// A tree of groups, each with a volume in decibels that also holds for the groups below it. A
/// group can expose its volume as a named parameter. The file is the top group:
///
///     {"name": "Master", "groups": [{"name": "BGM", "volume": -6, "parameter": "BGMVolume"}]}
class AudioMixer : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".mixer"};
  /// Volumes are kept within these, and the lowest is silence.
  static constexpr float kLowestVolume = -80;
  static constexpr float kHighestVolume = 20;

  static Ref<AudioMixer> Load(const AssetFile& file);

  /// The first group, parents first, whose path ("Master/BGM") contains `pathPart`; else empty.
  Ref<AudioMixerGroup> FindGroup(std::string_view pathPart);

  /// Both throw `KeyNotFoundError` for a parameter that no group exposes.
  float GetFloat(std::string_view parameter) const;
  void SetFloat(std::string_view parameter, float decibels);

  /// The factor that the group at exactly this path applies; none if there is no such group.
  std::optional<float> GainOf(std::string_view path) const;

 private:
  struct Description;
  struct Group {
    std::string path;
    std::string parameter;
    float volume = 0;
    std::optional<size_t> parent;
  };

  void Add(const Description& description, std::optional<size_t> parent);
  size_t IndexOf(std::string_view parameter) const;

  std::vector<Group> _groups;
};

/// One group of a mixer. A template writes `{"mixer": "Audio/Main", "path": "Master/BGM"}`.
struct AudioMixerGroup {
  Ref<AudioMixer> mixer;
  std::string path;

  MIRAVO_FIELDS(mixer, path)

  float Gain() const { return mixer->GainOf(path).value(); }
};

MIRAVO_DECLARE_CODEC(AudioMixerGroup);

}  // namespace miravo
