#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/motion/clips/StoredValue.h"
#include "platform/motion/curves/Curve.h"
#include "platform/scene/templates/ComponentRegistry.h"

namespace miravo {

/// The keys of one field, or of one part of it.
struct ClipTrack {
  /// The file and the key, for messages.
  std::string place;
  std::string objectPath;
  /// None for the object's activity.
  std::optional<ComponentKey> component;
  std::string field;
  std::optional<int> part;

  Keyframes<Vec4> curve;
  /// For a field that is not made of numbers: its value at each key.
  std::vector<StoredValue> switched;
};

struct ClipEvent {
  float time = 0;
  std::string target = ".";
  std::string method;
  JsonTree argument;

  MIRAVO_FIELDS(time, target, method, argument)
};

/// Fields over time, and calls at moments; docs/motion.md has the format. Loading checks its
/// components, fields and values. Its object paths start at whichever object plays it.
class AnimationClip : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".anim"};
  static Ref<AnimationClip> Load(const AssetFile& file);
  static Ref<AnimationClip> ReadInPlace(const JsonReader& json);

  /// `others` are the keys that the object has besides a clip's.
  AnimationClip(std::string name, const JsonReader& json, FieldList others = {});

  /// Its file's, or that of the state in which it is written.
  const std::string& Name() const { return _name; }
  const std::string& Place() const { return _place; }
  float Length() const { return _length; }
  bool IsLooping() const { return _isLooping && _length > 0; }

  const std::vector<ClipTrack>& Tracks() const { return _tracks; }
  /// In the order of their times.
  const std::vector<ClipEvent>& Events() const { return _events; }

 private:
  std::string _name;
  std::string _place;
  float _length = 0;
  bool _isLooping = false;
  std::vector<ClipTrack> _tracks;
  std::vector<ClipEvent> _events;
};

}  // namespace miravo
