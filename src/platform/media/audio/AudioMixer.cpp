/*
 * Flattens the tree of groups from a mixer file into `_groups`, where each group knows its parent
 * by index. Parameters read and change the volume of a single group, while `GainOf` climbs from a
 * group to the top and combines the volumes on the way, so a change is heard in all groups below
 * at the next query.
 */
#include "platform/media/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace miravo {
namespace {

float LimitVolume(float decibels) {
  // `std::clamp` would let a NaN through, and it would then spoil every gain computed from it.
  if (std::isnan(decibels)) return AudioMixer::kLowestVolume;
  return std::clamp(decibels, AudioMixer::kLowestVolume, AudioMixer::kHighestVolume);
}

}  // namespace

struct AudioMixer::Description {
  std::string name = "Master";
  float volume = 0;
  std::string parameter;
  std::vector<Description> groups;

  MIRAVO_FIELDS(name, volume, parameter, groups)
};

Ref<AudioMixer> AudioMixer::Load(const AssetFile& file) {
  Description top;
  file.ReadFields(FieldsOf(top));
  const auto mixer = Make<AudioMixer>();
  mixer->Add(top, std::nullopt);
  return mixer;
}

void AudioMixer::Add(const Description& description, std::optional<size_t> parent) {
  // The parent is passed as an index because `push_back` may move the groups. Each group is stored
  // before its children, which gives `FindGroup` its parents-first order.
  const size_t index = _groups.size();
  std::string path = parent ? _groups[*parent].path + "/" + description.name : description.name;
  _groups.push_back(
      {std::move(path), description.parameter, LimitVolume(description.volume), parent});
  for (const Description& child : description.groups) Add(child, index);
}

Ref<AudioMixerGroup> AudioMixer::FindGroup(std::string_view pathPart) {
  for (const Group& group : _groups) {
    // Any part of the path matches: "BGM" finds "Master/BGM" before "Master/BGM/Loud", and an
    // empty text finds the top group.
    if (group.path.find(pathPart) != std::string::npos) {
      return Make<AudioMixerGroup>(AudioMixerGroup{this, group.path});
    }
  }
  return nullptr;
}

float AudioMixer::GetFloat(std::string_view parameter) const {
  return _groups[IndexOf(parameter)].volume;
}

void AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  _groups[IndexOf(parameter)].volume = LimitVolume(decibels);
}

size_t AudioMixer::IndexOf(std::string_view parameter) const {
  const auto group = std::ranges::find(_groups, parameter, &Group::parameter);
  // Groups that expose no parameter hold an empty name, which an empty `parameter` would otherwise
  // match.
  if (parameter.empty() || group == _groups.end()) {
    throw KeyNotFoundError(Format("The mixer '{0}' has no parameter '{1}'.", Path(), parameter));
  }
  return group - _groups.begin();
}

std::optional<float> AudioMixer::GainOf(std::string_view path) const {
  const auto group = std::ranges::find(_groups, path, &Group::path);
  if (group == _groups.end()) return std::nullopt;
  float decibels = 0;
  for (std::optional<size_t> at = group - _groups.begin(); at; at = _groups[*at].parent) {
    // The lowest volume anywhere on the way up means true silence, not the small factor 0.0001
    // that -80 dB would give. Otherwise decibels add up: -14 below -6 makes -20, a factor of 0.1.
    if (_groups[*at].volume == kLowestVolume) return 0.f;
    decibels += _groups[*at].volume;
  }
  return std::pow(10.f, decibels / 20);
}

void Codec<AudioMixerGroup>::Read(const JsonReader& json, AudioMixerGroup& value) {
  FieldsOf(value).Read(json);
  if (!value.mixer) json.Fail("a group needs its mixer");
  // Checked while reading, because `AudioMixerGroup::Gain` throws for a path that its mixer lacks.
  if (!value.mixer->GainOf(value.path)) json.Fail(Format("there is no group '{0}'", value.path));
}

void Codec<AudioMixerGroup>::Write(JsonWriter json, const AudioMixerGroup& value) {
  AudioMixerGroup copy = value;
  FieldsOf(copy).Write(json);
}

}  // namespace miravo
