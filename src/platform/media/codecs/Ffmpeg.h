#pragma once

// Private to this folder: what its sources share of FFmpeg.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <new>
#include <string>

namespace miravo::ffmpeg {

struct Free {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
  void operator()(SwrContext* resampler) const { swr_free(&resampler); }
  void operator()(SwsContext* converter) const { sws_freeContext(converter); }
  void operator()(AVFormatContext* format) const;
  /// Only for one from `avio_alloc_context`.
  void operator()(AVIOContext* io) const;
};

template <class T>
using Owned = std::unique_ptr<T, Free>;

/// Takes what one of FFmpeg's allocating functions returned.
template <class T>
Owned<T> Own(T* allocated) {
  if (!allocated) throw std::bad_alloc();
  return Owned<T>(allocated);
}

/// A picture whose rows are aligned and padded, as the colour converter needs them.
Owned<AVFrame> NewPicture(AVPixelFormat format, int width, int height);

/// The quickest of the converter's ways that is exact: the default one turns white into light grey.
inline constexpr int kScalerFlags = SWS_BILINEAR | SWS_ACCURATE_RND;

/// Says how the YUV side of a conversion to or from RGB is encoded. `matrix` is a `SWS_CS_` value.
void SetYuvEncoding(SwsContext& converter, int matrix, bool isFullRange);

std::string ErrorText(int code);

/// Stops FFmpeg from writing to standard error. Its failures reach our log as exceptions.
void Silence();

}  // namespace miravo::ffmpeg
