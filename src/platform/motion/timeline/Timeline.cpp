/*
 * Reads a timeline from JSON into tracks sorted by start, and works out how long the whole lasts.
 * The codec reads and checks one track at a time; the constructor then sorts them and derives the
 * duration. A track without an end keeps infinity as its end, which the duration has to treat
 * apart.
 */
#include "platform/motion/timeline/Timeline.h"

#include <limits>

namespace miravo {
namespace {

constexpr double kOpenEnd = std::numeric_limits<double>::infinity();

constexpr std::pair<std::string_view, Timeline::TrackKind> kKindKeys[] = {
    {"animate", Timeline::TrackKind::Animate},
    {"activate", Timeline::TrackKind::Activate},
    {"control", Timeline::TrackKind::Control},
};

}  // namespace

template <>
struct Codec<Timeline::Track> {
  static void Read(const JsonReader& json, Timeline::Track& track) {
    track = {.place = json.Place(), .end = kOpenEnd};
    FieldList fields;
    int kindCount = 0;
    for (const auto& [key, kind] : kKindKeys) {
      if (!json.Member(key)) continue;
      fields(key, track.objectPath);
      track.kind = kind;
      ++kindCount;
    }
    // The count catches a track with none of the keys as well as one with two, where the later key
    // would otherwise win.
    if (kindCount != 1) json.Fail("a track has one of animate, activate and control");

    const bool animates = track.kind == Timeline::TrackKind::Animate;
    if (animates) fields("clip", track.clip);
    fields("start", track.start);
    fields("end", track.end);
    fields.Read(json);
    if (animates && !track.clip) json.Fail("the track needs a clip");
    if (track.start < 0 || track.end < track.start) json.Fail("expected 0 <= start <= end");
  }
};

Ref<Timeline> Timeline::Load(const AssetFile& file) { return file.ReadAsset(ReadInPlace); }

Ref<Timeline> Timeline::ReadInPlace(const JsonReader& json) { return Make<Timeline>(json); }

Timeline::Timeline(const JsonReader& json) {
  std::optional<double> duration;
  FieldList fields;
  fields("duration", duration);
  fields.Allow({"tracks"});
  fields.Read(json);
  if (const auto tracks = json.Member("tracks")) ReadJson(*tracks, _tracks);

  // Stable, so tracks with the same start keep the order of the file.
  std::ranges::stable_sort(_tracks, {}, &Track::start);
  for (const Track& track : _tracks) {
    // A clip of 2 s that starts at 1 and has no end counts up to 3. An open track without a clip
    // counts only up to its start.
    const double naturalEnd = track.start + (track.clip ? track.clip->Length() : 0);
    _duration = std::max(_duration, track.end == kOpenEnd ? naturalEnd : track.end);
  }
  // A stated duration wins even where it is shorter than the tracks.
  _duration = duration.value_or(_duration);
  if (_duration <= 0) json.Fail("a timeline needs a duration");
}

}  // namespace miravo
