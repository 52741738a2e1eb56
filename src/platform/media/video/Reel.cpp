/*
 * Fills orders for pictures and sound from two decoders that read the same source and rewind on
 * their own. Both wrap at the one `_lapLength` that `Open` sets, which keeps them in step however
 * far one has read ahead of the other. Pictures may skip laps to catch up with `now`, while sound
 * runs on sample by sample.
 */
#include "platform/media/video/Reel.h"

#include <algorithm>

namespace miravo {

int64_t Reel::LapLength(const VideoInfo& info) {
  // Every lap starts the decoders anew, so a file cannot ask for thousands of them a second.
  constexpr Seconds kShortest(0.05);
  return ToSamples(std::max(info.duration, kShortest));
}

Reel::Delivery Reel::Read(Order order) {
  if (!_pictures) Open();
  Delivery delivery{.info = _pictures->Info(),
                    .sound = std::vector<float>(order.samples * kChannels)};
  for (Bitmap& bitmap : order.bitmaps) {
    delivery.pictures.push_back(ReadPicture(std::move(bitmap), order.now));
  }
  if (_sound) ReadSound(delivery.sound);
  return delivery;
}

void Reel::Open() {
  const VideoInfo& info = _pictures.emplace(_source).Info();
  if (info.hasSound) _sound.emplace(_source);
  _soundLeftInLap = _lapLength = LapLength(info);
}

Reel::Picture Reel::ReadPicture(Bitmap bitmap, int64_t now) {
  const auto next = _pictures->NextTime();
  if (!next || ToSamples(*next) >= _lapLength) {
    _pictures->Rewind();
    // With laps of 100 samples, a lap start of 0 and `now` at 250, this gives max(100, 200), so
    // the lap between is skipped. Reading ahead at 90 gives max(100, 0), the next lap.
    _pictureLapStart = std::max(_pictureLapStart + _lapLength, now - now % _lapLength);
  }
  // Negative when the lap was begun ahead of `now`; the cap keeps a late `now` inside this lap.
  const int64_t nowInLap = std::min(now - _pictureLapStart, _lapLength - 1);
  const Seconds time = _pictures->Read(bitmap, SamplesToTime(nowInLap));
  return {_pictureLapStart + ToSamples(time), std::move(bitmap)};
}

// What a short sound track leaves unfilled stays silent.
void Reel::ReadSound(std::span<float> sound) {
  while (!sound.empty()) {
    if (_soundLeftInLap == 0) {
      _sound->Rewind();
      _soundLeftInLap = _lapLength;
    }
    const int64_t samples = std::min(std::ssize(sound) / kChannels, _soundLeftInLap);
    _sound->Read(sound.first(samples * kChannels));
    sound = sound.subspan(samples * kChannels);
    _soundLeftInLap -= samples;
  }
}

}  // namespace miravo
