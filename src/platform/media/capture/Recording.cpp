#include "platform/media/capture/Recording.h"

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"

namespace miravo {
namespace {

constexpr size_t kMostWaitingPictures = 6;
/// Sound cannot be dropped, so an encoder that is a minute behind is given up.
constexpr size_t kMostWaitingSound = 60 * kSampleRate * kChannels;

}  // namespace

Recording::Recording(std::filesystem::path file, const MovieSettings& settings)
    : _file(std::move(file)), _settings(settings) {}

Recording::~Recording() {
  if (_backlog.hasEnded) Encode();
}

bool Recording::HasRoom() const {
  const std::scoped_lock lock(_backlogMutex);
  return _backlog.pictures.size() < kMostWaitingPictures;
}

void Recording::AddPicture(Bitmap picture, Seconds time) {
  if (!HasRoom()) return;
  const std::scoped_lock lock(_backlogMutex);
  _backlog.pictures.push_back({std::move(picture), time});
}

void Recording::AddSound(std::span<const float> sound) {
  std::unique_lock lock(_backlogMutex);
  if (_backlog.sound.size() < kMostWaitingSound) {
    _backlog.sound.insert(_backlog.sound.end(), sound.begin(), sound.end());
    return;
  }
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
    _encoder.reset();
    Fail(error.what());
  }
}

void Recording::EncodeBacklog() {
  std::unique_lock lock(_backlogMutex);
  const Backlog backlog = std::exchange(_backlog, {});
  const bool hasFailed = _failure.has_value();
  lock.unlock();

  if (hasFailed) return _encoder.reset();
  if (backlog.pictures.empty() && backlog.sound.empty() && !backlog.hasEnded) return;
  if (!_encoder) _encoder.emplace(_file, _settings);
  for (const auto& [bitmap, time] : backlog.pictures) _encoder->AddPicture(bitmap, time);
  _encoder->AddSound(backlog.sound);
  if (!backlog.hasEnded) return;
  _encoder->Finish();
  _encoder.reset();
}

void Recording::Fail(const std::string& reason) {
  std::unique_lock lock(_backlogMutex);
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
