#pragma once

#include <array>

#include "platform/media/codecs/TrackReader.h"
#include "platform/render/pictures/Bitmap.h"

namespace miravo::ffmpeg {

/// Turns a track's decoded frames into what a viewer should see. It follows the file's colour
/// matrix and range, pixel shape, rotation and mirroring. Private to this folder.
class PictureConverter {
 public:
  /// Every picture gets the size of the `first`.
  PictureConverter(const TrackReader& reader, const AVFrame& first);

  int Width() const { return _isSideways ? _rgba->height : _rgba->width; }
  int Height() const { return _isSideways ? _rgba->width : _rgba->height; }

  void Convert(const AVFrame& frame, Bitmap& picture);

 private:
  /// Size, pixel format, matrix and range, any of which can change in the middle of a file.
  using InputFormat = std::array<int, 5>;

  void ReadOrientation();
  void Prepare(const AVFrame& frame);
  void CopyUpright(Bitmap& picture) const;

  const TrackReader& _reader;
  Owned<SwsContext> _scaler;
  InputFormat _input{};
  Owned<AVFrame> _rgba;
  /// Whether the stored rows are shown as columns, and which of the shown axes run backwards.
  bool _isSideways = false;
  bool _reversesX = false;
  bool _reversesY = false;
};

}  // namespace miravo::ffmpeg
