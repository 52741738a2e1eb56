/*
 * Plays a video from batches that a worker decodes, with one order under way at a time. `Refill`
 * sends off the used bitmaps, and `Collect` takes in the result on a later frame. In between,
 * `Advance` moves the clock and `TakePicture` catches up with it.
 */
#include "platform/media/video/Playback.h"

#include "platform/core/loop/Workers.h"

namespace miravo {
namespace {

constexpr size_t kPicturesAhead = 4;
/// Sound is ordered in pieces of this length, whenever less is ready. It outlasts the longest
/// frame.
constexpr int64_t kSamplesAhead = kSampleRate / 2;

}  // namespace

// The empty bitmaps count as used, so the first `Refill` orders pictures at once.
Playback::Playback(MediaSource source)
    : _reel(std::make_shared<Reel>(std::move(source))), _usedBitmaps(kPicturesAhead) {
  Refill();
}

void Playback::Collect() {
  if (!_decoding || !_decoding->IsDone()) return;
  // `_decoding` is cleared before `Get`, which may throw.
  Reel::Delivery delivery = std::exchange(_decoding, std::nullopt).value().Get();
  _info = delivery.info;
  std::ranges::move(delivery.pictures, std::back_inserter(_pictures));
  if (delivery.sound.empty()) return;
  // Played sound is dropped only when more arrives, and the count of it must go back to 0 in the
  // same step.
  _sound.erase(_sound.begin(), _sound.begin() + std::exchange(_floatsPlayed, 0));
  _sound.insert(_sound.end(), delivery.sound.begin(), delivery.sound.end());
}

std::span<const float> Playback::Advance(int64_t samples, bool isLooping) {
  if (!_info) return {};
  samples = std::min(samples, SamplesReady());
  if (!isLooping) samples = std::min(samples, LapEnd() - _position);
  // If a lap is 1000 samples long, 30 more from 990 lead to 1020 when looping, which is 20 into
  // the next lap. Otherwise they stop at 1000.
  _position += samples;
  while (isLooping && _position >= LapEnd()) _lapStart = LapEnd();

  const auto sound = std::span(_sound).subspan(_floatsPlayed, samples * kChannels);
  _floatsPlayed += std::ssize(sound);
  return sound;
}

const Bitmap* Playback::TakePicture() {
  const Bitmap* due = nullptr;
  while (!_pictures.empty() && _pictures.front().time <= PictureTime()) {
    // Adding to the vector may move its bitmaps, but `due` is set anew each time and so points to
    // the latest.
    due = &_usedBitmaps.emplace_back(std::move(_pictures.front().bitmap));
    _pictures.pop_front();
  }
  return due;
}

void Playback::Refill() {
  const bool needsSound = SamplesReady() < kSamplesAhead;
  if (_decoding || (_usedBitmaps.empty() && !needsSound)) return;
  Reel::Order order{PictureTime(), std::exchange(_usedBitmaps, {}), needsSound ? kSamplesAhead : 0};
  // The task shares ownership of the reel, which therefore survives a playback that is destroyed
  // while decoding.
  _decoding = RunOnWorker(
      [reel = _reel, order = std::move(order)]() mutable { return reel->Read(std::move(order)); });
}

}  // namespace miravo
