/*
 * Gives FFmpeg's objects their owners' clean-up, and prepares the frames, colour conversion and
 * error texts that the movie code uses.
 */
#include "platform/media/codecs/Ffmpeg.h"

#include <array>
#include <mutex>

namespace miravo::ffmpeg {

void Free::operator()(AVFormatContext* format) const {
  // A context with an input format was opened for reading. One for writing must have its file
  // closed first, as freeing the context does not do that.
  if (format->iformat) return avformat_close_input(&format);
  avio_closep(&format->pb);
  avformat_free_context(format);
}

void Free::operator()(AVIOContext* io) const {
  // FFmpeg may have replaced the buffer it was given, so the current one is freed.
  av_free(io->buffer);
  avio_context_free(&io);
}

Owned<AVFrame> NewPicture(AVPixelFormat format, int width, int height) {
  auto picture = Own(av_frame_alloc());
  picture->format = format;
  picture->width = width;
  picture->height = height;
  if (av_frame_get_buffer(picture.get(), 0) < 0) throw std::bad_alloc();
  return picture;
}

void SetYuvEncoding(SwsContext& converter, int matrix, bool isFullRange) {
  // The RGB side ignores its matrix and range.
  constexpr int kUnchanged = 1 << 16;
  const int* const table = sws_getCoefficients(matrix);
  // Brightness is an offset, so 0 leaves it alone; contrast and saturation are factors in 16.16
  // fixed point, where 1 << 16 is 1.
  sws_setColorspaceDetails(&converter, table, isFullRange, table, isFullRange, 0, kUnchanged,
                           kUnchanged);
}

std::string ErrorText(int code) {
  std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
  return av_make_error_string(text.data(), text.size(), code);
}

void Silence() {
  static std::once_flag once;
  std::call_once(once, av_log_set_level, AV_LOG_QUIET);
}

}  // namespace miravo::ffmpeg
