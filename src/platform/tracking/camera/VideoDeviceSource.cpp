/*
 * Streams pictures from a V4L2 device through buffers mapped from the driver, and puts converted
 * copies into the mailbox. `Streaming` owns the file descriptor and the mappings: its constructor
 * agrees a format and maps the buffers, `TurnOn` lends them to the driver, and `Next` takes a
 * filled one, converts it and gives it back. The outer class calls `Next` in a loop on its own
 * thread, which begins after `TurnOn` and is joined before `TurnOff`. A device failure ends that
 * loop, but `Stop` is still needed before another `Start`.
 */
#include "platform/tracking/camera/VideoDeviceSource.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <opencv2/imgproc.hpp>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/base/Errors.h"
#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/tracking/camera/CameraFiles.h"

namespace miravo::tracking {

/// The device, its agreed format and the buffers it shares with the driver.
class VideoDeviceSource::Streaming {
 public:
  Streaming(const std::filesystem::path& device, int width, int height) : _name(device.string()) {
    // Non-blocking, so that taking a buffer fails with `EAGAIN` instead of waiting; `poll` does
    // the waiting, with a time limit.
    _file = open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (_file < 0) {
      if (errno == ENOENT) throw FileNotFoundError(Format("There is no video device {0}.", _name));
      Fail("cannot be opened");
    }
    try {
      Negotiate(width, height);
      MapBuffers();
    } catch (...) {
      // The destructor does not run for an object whose constructor throws, so the file and the
      // mappings made so far are released here.
      Close();
      throw;
    }
  }

  ~Streaming() { Close(); }
  Streaming(const Streaming&) = delete;
  Streaming& operator=(const Streaming&) = delete;

  int Width() const { return _width; }
  int Height() const { return _height; }

  void TurnOn() {
    // Turning a stream off takes the buffers out of the driver's queues, so each start has to
    // queue them all again.
    for (uint32_t index = 0; index < _buffers.size(); ++index) Queue(index);
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Control(VIDIOC_STREAMON, &type) < 0) Fail("does not start streaming");
    _isOn = true;
  }

  void TurnOff() {
    // `Stop` and `Close` both lead here, so a stream that is already off is left alone.
    if (!_isOn) return;
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    Control(VIDIOC_STREAMOFF, &type);
    _isOn = false;
  }

  /// The next picture, or none when none came within `milliseconds` or it was damaged. Throws
  /// `IoError` when the device went away or failed.
  std::optional<CameraFrame> Next(int milliseconds, const Intrinsics& intrinsics) {
    pollfd waiting{.fd = _file, .events = POLLIN, .revents = 0};
    const int ready = poll(&waiting, 1, milliseconds);
    // A signal cut the wait short; the caller simply asks again.
    if (ready < 0 && errno == EINTR) return std::nullopt;
    if (ready < 0) Fail("cannot be waited for");
    if (ready == 0) return std::nullopt;
    if (waiting.revents & (POLLERR | POLLHUP | POLLNVAL)) Fail("went away");

    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Control(VIDIOC_DQBUF, &buffer) < 0) {
      if (errno == EAGAIN) return std::nullopt;
      Fail("stopped delivering");
    }
    std::optional<CameraFrame> frame;
    try {
      // A buffer that the driver flags as damaged is not converted, but still goes back to the
      // queue below.
      if (!(buffer.flags & V4L2_BUF_FLAG_ERROR) && buffer.index < _buffers.size()) {
        const auto* const bytes = static_cast<const uint8_t*>(_buffers[buffer.index].start);
        frame = CameraFrame{.image = Convert(bytes, buffer.bytesused),
                            .intrinsics = intrinsics,
                            .timestamp = static_cast<double>(buffer.timestamp.tv_sec) +
                                         static_cast<double>(buffer.timestamp.tv_usec) * 1e-6};
      }
    } catch (const InvalidDataError&) {
      // Webcams send a damaged picture now and then; the next one is whole again.
      frame.reset();
    }
    // `Convert` has copied the pixels, so the driver may overwrite the buffer from here on.
    // Damaged pictures come this way too: each buffer kept back would leave the driver one fewer
    // to fill, until the stream stalls.
    Queue(buffer.index);
    return frame;
  }

 private:
  struct Mapped {
    void* start = MAP_FAILED;
    size_t length = 0;
  };

  static constexpr uint32_t kBuffers = 4;

  int Control(unsigned long request, void* argument) const {
    int result = 0;
    // A signal can interrupt the call, which is then repeated, so callers never see `EINTR`.
    do {
      result = ioctl(_file, request, argument);
    } while (result < 0 && errno == EINTR);
    return result;
  }

  [[noreturn]] void Fail(std::string_view what) const {
    throw IoError(Format("The video device {0} {1}: {2}.", _name, what, std::strerror(errno)));
  }

  [[noreturn]] void Unsupported(std::string_view what) const {
    throw NotSupportedError(Format("The video device {0} {1}.", _name, what));
  }

  void Negotiate(int width, int height) {
    v4l2_capability capability{};
    if (Control(VIDIOC_QUERYCAP, &capability) < 0) Fail("is not a video device");
    // With the flag set, `device_caps` tells what this device node can do, while `capabilities`
    // covers the whole device, whose other nodes may be the ones that capture.
    const uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS)
                              ? capability.device_caps
                              : capability.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) {
      Unsupported("does not stream video captures");
    }

    // The device lists its formats in the order it prefers them.
    v4l2_fmtdesc description{};
    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // The driver fails the call for an index past its last format, which ends the loop with
    // `_format` still 0 if nothing matched.
    for (; Control(VIDIOC_ENUM_FMT, &description) == 0; ++description.index) {
      if (description.pixelformat == V4L2_PIX_FMT_YUYV ||
          description.pixelformat == V4L2_PIX_FMT_MJPEG) {
        _format = description.pixelformat;
        break;
      }
    }
    if (_format == 0) Unsupported("offers neither YUYV nor Motion-JPEG pictures");

    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<uint32_t>(width);
    format.fmt.pix.height = static_cast<uint32_t>(height);
    format.fmt.pix.pixelformat = _format;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    if (Control(VIDIOC_S_FMT, &format) < 0) Fail("refuses the picture format");
    if (format.fmt.pix.pixelformat != _format) Unsupported("changed the picture format it offered");
    // The driver may adjust the size instead of refusing it, so the values it wrote back count,
    // not the ones asked for.
    _width = static_cast<int>(format.fmt.pix.width);
    _height = static_cast<int>(format.fmt.pix.height);
    // YUYV takes two bytes a pixel, so a row of 640 needs at least 1280 bytes. Drivers may pad
    // rows beyond that, and may report 0 for compressed pictures.
    _rowBytes = std::max(format.fmt.pix.bytesperline, format.fmt.pix.width * 2);
    if (_width < 2 || _height < 2 || _width > CameraImage::kMaxSide ||
        _height > CameraImage::kMaxSide) {
      Unsupported(Format("agreed a picture size of {0} × {1}", _width, _height));
    }
  }

  void MapBuffers() {
    v4l2_requestbuffers request{};
    request.count = kBuffers;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (Control(VIDIOC_REQBUFS, &request) < 0) Fail("cannot share memory");
    if (request.count == 0) Unsupported("gives no buffers to stream into");
    // The driver may grant another number of buffers than `kBuffers`, and writes it into `count`.
    for (uint32_t index = 0; index < request.count; ++index) {
      v4l2_buffer buffer{};
      buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      buffer.memory = V4L2_MEMORY_MMAP;
      buffer.index = index;
      if (Control(VIDIOC_QUERYBUF, &buffer) < 0) Fail("cannot describe its buffers");
      // Added before it is mapped: if mapping fails, the entry holds `MAP_FAILED`, which `Close`
      // skips while it unmaps the earlier ones.
      Mapped& mapped = _buffers.emplace_back();
      mapped.length = buffer.length;
      mapped.start =
          mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, _file, buffer.m.offset);
      if (mapped.start == MAP_FAILED) Fail("cannot map its buffers");
    }
  }

  void Queue(uint32_t index) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = index;
    if (Control(VIDIOC_QBUF, &buffer) < 0) Fail("takes no more buffers");
  }

  CameraImage Convert(const uint8_t* bytes, size_t length) const {
    // A compressed picture brings its own size and has no row stride to check; the returned image
    // copies the bytes before the bitmap is destroyed.
    if (_format == V4L2_PIX_FMT_MJPEG) {
      const Bitmap picture =
          DecodePicture(std::string_view(reinterpret_cast<const char*>(bytes), length), _name);
      const auto format = picture.Format() == PixelFormat::Rgb8 ? ImagePixelFormat::Rgb888
                                                                : ImagePixelFormat::Rgba8888;
      return {picture.Bytes(), picture.Width(), picture.Height(), format};
    }
    // The last row needs no padding after it: 640 × 480 in rows of 1300 bytes takes at least 1300
    // * 479 + 1280 = 623980 bytes.
    if (length < static_cast<size_t>(_rowBytes) * (_height - 1) + static_cast<size_t>(_width) * 2) {
      throw InvalidDataError(Format("{0} sent a picture cut short.", _name));
    }
    // Two pixels in four bytes: Y0 U Y1 V, in the limited range of broadcast video.
    const cv::Mat yuyv(_height, _width, CV_8UC2, const_cast<uint8_t*>(bytes), _rowBytes);
    CameraImage image(_width, _height, ImagePixelFormat::Rgb888);
    // Both matrices only wrap memory that exists already. The size and type fit the result, so
    // `cvtColor` writes straight into `image` rather than allocating.
    cv::Mat rgb(_height, _width, CV_8UC3, image.Bytes().data(), image.Stride());
    cv::cvtColor(yuyv, rgb, cv::COLOR_YUV2RGB_YUYV);
    return image;
  }

  void Close() {
    TurnOff();
    for (const Mapped& mapped : _buffers) {
      if (mapped.start != MAP_FAILED) munmap(mapped.start, mapped.length);
    }
    _buffers.clear();
    if (_file >= 0) close(_file);
    _file = -1;
  }

  std::string _name;
  int _file = -1;
  uint32_t _format = 0;
  int _width = 0;
  int _height = 0;
  uint32_t _rowBytes = 0;
  std::vector<Mapped> _buffers;
  bool _isOn = false;
};

VideoDeviceSource::VideoDeviceSource(std::filesystem::path device, int width, int height)
    : _device(std::move(device)), _stream(std::make_unique<Streaming>(_device, width, height)) {
  // Computed from the agreed size, which may differ from `width` and `height`.
  _intrinsics = IntrinsicsFromFieldOfView(_stream->Width(), _stream->Height(), kDefaultFieldOfView);
}

VideoDeviceSource::~VideoDeviceSource() { Stop(); }

void VideoDeviceSource::Start(CameraFrames& frames) {
  if (_thread.joinable()) {
    throw InvalidOperationError(Format("The camera {0} is already running.", _device.string()));
  }
  // Comes before the thread and the flags, so that if it throws, nothing is running and `Start`
  // can be tried again.
  _stream->TurnOn();
  _stopping = false;
  _isRunning = true;
  _thread = std::thread([this, &frames] { Run(frames); });
}

void VideoDeviceSource::Stop() {
  // The thread looks at the flag between waits of at most 100 ms, so the join may take about that
  // long, plus a conversion under way.
  _stopping = true;
  if (_thread.joinable()) _thread.join();
  _stream->TurnOff();
  _isRunning = false;
}

void VideoDeviceSource::Run(CameraFrames& frames) {
  constexpr int kWaitMilliseconds = 100;
  // An exception leaving a thread's function would terminate the program, so a failure ends here
  // as a warning.
  try {
    while (!_stopping) {
      if (auto frame = _stream->Next(kWaitMilliseconds, _intrinsics)) {
        frames.Put(ToDeviceFrame(*frame));
      }
    }
  } catch (const std::exception& error) {
    Log::Warning(Format("The camera {0} stopped: {1}", _device.string(), error.what()));
  }
  _isRunning = false;
}

}  // namespace miravo::tracking
