/*
 * Builds a clip from JSON: a key with a '.' or ':' becomes a track, and the rest fill named
 * fields. A track is checked as it is read, against a component made on a draft object, whose
 * field decides whether the keys blend as numbers or switch between stored values. The events are
 * sorted and the length is settled last, when all members are in.
 */
#include "platform/motion/clips/AnimationClip.h"

#include <filesystem>

#include "platform/motion/clips/AnimatedField.h"
#include "platform/scene/Draft.h"

namespace miravo {
namespace {

bool NamesTrack(std::string_view key) { return key.find_first_of(".:") != std::string_view::npos; }

void ReadKeys(const JsonReader& json, const Field& field, std::optional<std::string_view> part,
              ClipTrack& track) {
  const auto numbers = AnimatedField::Of(field);
  if (part) {
    track.part = numbers ? numbers->FindPart(*part) : std::nullopt;
    if (!track.part) json.Fail(Format("'{0}' has no part '{1}'", field.Name(), *part));
  }
  track.curve = Keyframes<Vec4>::Read(json, [&](const JsonReader& value) {
    if (part) return Vec4(ReadJson<float>(value));
    if (numbers) return numbers->Parse(value);
    // The field is scratch space here: each value is read into it and copied out again. `switched`
    // gets one entry for each key, so an index into the curve's keys fits it too, and the 0
    // returned below is only a filler.
    field.Read(value);
    // Such as a key that only stands for other fields.
    if (track.switched.emplace_back(field).IsNull() && !value.IsNull() && !value.IsText()) {
      value.Fail("this field cannot be animated");
    }
    return Vec4(0);
  });
  // An empty array gets through `Keyframes::Read`, but `IndexAt` must have a key to return.
  if (track.curve.keys.empty()) json.Fail("a track needs a key");
  if (numbers && numbers->IsFlag()) {
    // Otherwise a flag with keys false at 1 and true at 3 would turn on at 2, where the blend
    // reaches 0.5, and not at 3.
    for (auto& key : track.curve.keys) key.ease = Ease::Step;
  }
}

/// The key is "Path:Component.field.part" or "Path:active".
ClipTrack ReadTrack(std::string_view key, const JsonReader& json) {
  ClipTrack track{.place = json.Place()};
  // "Arm:Lamp.color.a" gives the path "Arm", and then the names Lamp, color and a. Without a colon
  // the path stays empty.
  if (const size_t colon = key.rfind(':'); colon != std::string_view::npos) {
    track.objectPath = key.substr(0, colon);
    key.remove_prefix(colon + 1);
  }
  if (key == "active") {
    // Activity is no component's field, so a local flag stands in for it. `component` stays empty,
    // by which `ClipPose::Find` knows such a track.
    bool isActive = false;
    ReadKeys(json, Field("active", isActive), std::nullopt, track);
    return track;
  }

  const auto names = Split(key, '.');
  if (names.size() < 2 || names.size() > 3) json.Fail("expected Component.field or active");
  track.component.emplace(ComponentKey::Parse(names[0], json));
  track.field = names[1];

  // A component that never wakes tells the field's type, and reads its values.
  const Draft sample("");
  const FieldList fields = FieldsOf(sample.Root().AddComponent(track.component->type));
  const Field* const field = fields.Find(track.field);
  if (!field) json.Fail(Format("{0} has no field '{1}'", names[0], track.field));
  ReadKeys(json, *field, names.size() == 3 ? std::optional(names[2]) : std::nullopt, track);
  return track;
}

}  // namespace

Ref<AnimationClip> AnimationClip::Load(const AssetFile& file) {
  return file.ReadAsset([&](const JsonReader& json) {
    return Make<AnimationClip>(std::filesystem::path(file.path).stem(), json);
  });
}

Ref<AnimationClip> AnimationClip::ReadInPlace(const JsonReader& json) {
  return Make<AnimationClip>("", json);
}

AnimationClip::AnimationClip(std::string name, const JsonReader& json, FieldList others)
    : _name(std::move(name)), _place(json.Place()) {
  std::optional<float> length;
  others("length", length);
  others("loop", _isLooping);
  others("events", _events);
  json.ForEachMember([&](const std::string& key, const JsonReader& value) {
    if (NamesTrack(key)) return _tracks.push_back(ReadTrack(key, value));
    const Field* const field = others.Find(key);
    if (!field) value.Fail("unknown key (a track is Path:Component.field or Path:active)");
    field->Read(value);
  });

  // Stable, so that events at the same time are called in the order in which they are written.
  std::ranges::stable_sort(_events, {}, &ClipEvent::time);
  for (const ClipTrack& track : _tracks) _length = std::max(_length, track.curve.EndTime());
  for (const ClipEvent& event : _events) _length = std::max(_length, event.time);
  // A written length wins even when it is shorter: keys up to 2 and an event at 3 give 3, but a
  // "length" of 1 gives 1.
  _length = length.value_or(_length);
  if (_length < 0) json.Fail("the length is negative");
}

}  // namespace miravo
