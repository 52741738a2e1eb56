/*
 * Plays a timeline's tracks below one root. The constructor turns each track into a bound clip, an
 * activity or a set of controls. `Show` lets clips and activities speak to one shared pose,
 * applies it, and only then passes the time on to the controls. Events are raised apart from that,
 * and `StopControls` ends whatever controls are still running.
 */
#include "platform/motion/timeline/BoundTimeline.h"

#include "platform/core/base/Log.h"

namespace miravo {
namespace {

template <class Call>
void TellAll(const std::vector<Ref<ITimeControl>>& controls, Call call) {
  for (const auto& control : controls) {
    // Each call is guarded by itself, so one control that fails does not keep the others from
    // hearing.
    if (control) LogFailureOf([&] { std::invoke(call, *control); });
  }
}

}  // namespace

void BoundTimeline::Track::SetControlling(bool isInside) {
  // Only a change gets through, so `Show` can call this every time and starts and stops still
  // alternate.
  if (std::exchange(isControlling, isInside) == isInside) return;
  TellAll(controls,
          isInside ? &ITimeControl::OnControlTimeStart : &ITimeControl::OnControlTimeStop);
}

BoundTimeline::BoundTimeline(Ref<Timeline> timeline, SceneObject& root)
    : _timeline(std::move(timeline)) {
  for (const Timeline::Track& source : _timeline->Tracks()) {
    const auto object = root.Find(source.objectPath);
    if (!object) {
      Log::Error(Format("{0}: '{1}' has no object at '{2}'", source.place, root.Path(),
                        source.objectPath));
      continue;
    }
    Track& track = _tracks.emplace_back(Track{&source});
    if (source.kind == Timeline::TrackKind::Animate) {
      track.clip.emplace(source.clip, *object, _pose);
    } else if (!root.IsBelow(*object)) {
      track.activity = &_pose.ActivityOf(*object);
    }
    if (source.kind == Timeline::TrackKind::Control) {
      // The track's own activity may have the object switched off at this point, so inactive ones
      // count too.
      track.controls = object->GetComponentsInChildren<ITimeControl>(Inactive::Included);
    }
  }
}

void BoundTimeline::Show(double time) {
  // The last to speak wins. A field shows the latest clip that has begun, or else the first pose of
  // the earliest that has not.
  std::for_each(_tracks.rbegin(), _tracks.rend(), [time](const Track& track) {
    if (track.clip && time < track.source->start) track.clip->Sample(0);
    // Off unless a track that covers the time says otherwise below, so one such track is enough to
    // keep a shared object on.
    if (track.activity) track.activity->Want(Vec4(0));
  });
  for (const Track& track : _tracks) {
    if (track.clip && time >= track.source->start) track.clip->Sample(track.LocalTime(time));
    if (track.activity && track.Covers(time)) track.activity->Want(Vec4(1));
  }

  // A control hears of its end while it is still active, and of its start once it is.
  for (Track& track : _tracks) {
    if (!track.Covers(time)) track.SetControlling(false);
  }
  _pose.Apply();
  for (Track& track : _tracks) {
    if (!track.Covers(time)) continue;
    track.SetControlling(true);
    TellAll(track.controls, [&](ITimeControl& control) { control.SetTime(track.LocalTime(time)); });
  }
}

void BoundTimeline::RaiseEvents(double from, double to) const {
  for (const Track& track : _tracks) {
    if (track.clip) track.clip->RaiseEvents(track.LocalTime(from), track.LocalTime(to));
  }
}

void BoundTimeline::StopControls() {
  for (Track& track : _tracks) track.SetControlling(false);
}

}  // namespace miravo
