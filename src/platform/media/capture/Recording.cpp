/*
 * Hands pictures and sound from the thread that adds them to the one that encodes them, by
 * swapping two backlogs. `Encode` holds `_encoderMutex` for its whole turn but `_backlogMutex`
 * only for moments, so adding never waits for the encoder. Where both are held, `_encoderMutex` is
 * taken first. After a failure, later turns only drop the encoder and empty the queue.
 */
#include "platform/media/capture/Recording.h"

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"

namespace miravo {
namespace {

constexpr size_t kMostWaitingPictures = 6;
/// Sound cannot be dropped, so an encoder that is a minute behind is given up.
constexpr size_t kMostWaitingSound = 60 * kSampleRate * kChannels;
/// A backlog of sound that grew past this while the encoder was slow is let go of afterwards.
constexpr size_t kMostKeptSound = kSampleRate * kChannels;

}  // namespace

Recording::Recording(std::filesystem::path file, const MovieSettings& settings)
    : _file(std::move(file)), _settings(settings) {
  _backlog.pictures.reserve(kMostWaitingPictures);
  _encoding.pictures.reserve(kMostWaitingPictures);
  _spares.reserve(kMostWaitingPictures);
}

Recording::~Recording() {
  // Once a turn has taken the end of the movie, the flag in `_backlog` is false again, and nothing
  // is left to do here.
  if (_backlog.hasEnded) Encode();
}

bool Recording::HasRoom() const {
  const std::scoped_lock lock(_backlogMutex);
  return _backlog.pictures.size() < kMostWaitingPictures;
}

Bitmap Recording::SparePicture() {
  const std::scoped_lock lock(_backlogMutex);
  if (_spares.empty()) return {};
  Bitmap spare = std::move(_spares.back());
  _spares.pop_back();
  return spare;
}

void Recording::AddPicture(Bitmap picture, Seconds time) {
  const std::scoped_lock lock(_backlogMutex);
  if (_backlog.pictures.size() < kMostWaitingPictures) {
    _backlog.pictures.push_back({std::move(picture), time});
  } else if (_spares.size() < kMostWaitingPictures) {
    // The picture is dropped, but its memory is kept for a later one.
    _spares.push_back(std::move(picture));
  }
}

void Recording::AddSound(std::span<const float> sound) {
  std::unique_lock lock(_backlogMutex);
  // The limit is tested before adding, so the last sound that is let in may go past it.
  if (_backlog.sound.size() < kMostWaitingSound) {
    _backlog.sound.insert(_backlog.sound.end(), sound.begin(), sound.end());
    return;
  }
  // `Fail` locks the same mutex, which must not be locked twice by one thread.
  lock.unlock();
  Fail(Format("Cannot write '{0}': the encoder does not keep up.", _file.string()));
}

void Recording::End() {
  const std::scoped_lock lock(_backlogMutex);
  _backlog.hasEnded = true;
}

void Recording::Encode() noexcept {
  const std::scoped_lock turn(_encoderMutex);
  try {
    EncodeBacklog();
  } catch (const std::exception& error) {
    // The encoder goes first, so its unfinished file is removed before this failure can be seen.
    _encoder.reset();
    Fail(error.what());
  }
}

void Recording::EncodeBacklog() {
  std::unique_lock lock(_backlogMutex);
  // `_encoding` was emptied at the end of the last turn, so the adding side gets an empty backlog
  // with its memory intact.
  std::swap(_backlog, _encoding);
  const bool hasFailed = _failure.has_value();
  lock.unlock();
  // This also runs when the encoder throws, so that no picture is encoded twice or lost to the
  // spares.
  const Finally recycle([this] { Recycle(); });

  if (hasFailed) return _encoder.reset();
  const auto& [pictures, sound, hasEnded] = _encoding;
  if (pictures.empty() && sound.empty() && !hasEnded) return;
  // The encoder is created on a worker's turn, so a file that cannot be opened is reported like
  // any other failure.
  if (!_encoder) _encoder.emplace(_file, _settings);
  for (const auto& [bitmap, time] : pictures) _encoder->AddPicture(bitmap, time);
  _encoder->AddSound(sound);
  if (!hasEnded) return;
  _encoder->Finish();
  _encoder.reset();
}

void Recording::Recycle() {
  const std::scoped_lock lock(_backlogMutex);
  for (auto& [bitmap, time] : _encoding.pictures) {
    if (_spares.size() < kMostWaitingPictures) _spares.push_back(std::move(bitmap));
  }
  _encoding.pictures.clear();
  _encoding.sound.clear();
  if (_encoding.sound.capacity() > kMostKeptSound) _encoding.sound.shrink_to_fit();
  _encoding.hasEnded = false;
}

void Recording::Fail(const std::string& reason) {
  std::unique_lock lock(_backlogMutex);
  // The first reason stays, and is the only one logged.
  if (_failure) return;
  _failure = reason;
  lock.unlock();
  Log::Error(reason);
}

std::optional<std::string> Recording::Failure() const {
  const std::scoped_lock lock(_backlogMutex);
  return _failure;
}

}  // namespace miravo
