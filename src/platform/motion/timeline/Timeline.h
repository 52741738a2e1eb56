#pragma once

#include <string>
#include <vector>

#include "platform/motion/clips/AnimationClip.h"

namespace miravo {

/// What happens to which object when; docs/motion.md has the format.
class Timeline : public Asset {
 public:
  enum class TrackKind {
    /// Plays a clip on the object.
    Animate,
    /// The object is active while the time is inside one of its tracks, and only then.
    Activate,
    /// The same, and its `ITimeControl` components are told the time.
    Control,
  };

  struct Track {
    /// The file and the position, for messages.
    std::string place;
    TrackKind kind = TrackKind::Animate;
    std::string objectPath;
    Ref<AnimationClip> clip;
    double start = 0;
    double end = 0;
  };

  static constexpr std::string_view kExtensions[] = {".timeline"};
  static Ref<Timeline> Load(const AssetFile& file);
  static Ref<Timeline> ReadInPlace(const JsonReader& json);

  explicit Timeline(const JsonReader& json);

  double Duration() const { return _duration; }
  /// In the order of their starts.
  const std::vector<Track>& Tracks() const { return _tracks; }

 private:
  double _duration = 0;
  std::vector<Track> _tracks;
};

}  // namespace miravo
