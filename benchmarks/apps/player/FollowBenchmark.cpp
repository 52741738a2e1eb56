#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "platform/core/base/DateTime.h"
#include "platform/core/base/Format.h"
#include "platform/core/loop/Application.h"
#include "platform/core/loop/Clock.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/render/HeadlessContext.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/scene/assets/FolderAssets.h"
#include "platform/tracking/area/AreaMapBuilder.h"
#include "platform/tracking/area/AreaTracker.h"
#include "platform/tracking/image/ImageTarget.h"
#include "platform/tracking/image/ImageTargetTracker.h"
#include "player/camera/Park.h"
#include "player/camera/ParkPhotos.h"
#include "support/Figures.h"

namespace miravo {
namespace {

using tracking::CameraFrame;

/// The park at noon, rendered in this process at 640 × 480 with the camera's sensor noise.
class ParkStudio {
 public:
  ParkStudio() {
    SetResources(Make<FolderAssets>(MIRAVO_RESOURCES));
    CreateAppWide<HeadlessContext>();
    CreateAppWide<Renderer>();
    RegisterRenderComponents();
    // Noon in the park, which is eight hours ahead of UTC.
    AppWide<Clock>().SetUtcNow(*ParseDateTime("2026-06-01T04:00:00"));
    _park.emplace();
    AppWide<CameraFrames>().Open();
  }

  /// The next frame's picture, taken from `spot`.
  CameraFrame Take(const ParkSpot& spot) {
    _park->Walker().Stand(spot.eye, spot.yaw, spot.pitch);
    AppWide<FrameLoop>().RunFrame(Seconds(1.0 / 60));
    return tracking::FromDeviceFrame(*AppWide<CameraFrames>().Latest());
  }

  ParkCamera::Pose TruePose() const { return _park->Camera().TruePose(); }
  const ParkCamera& Camera() const { return _park->Camera(); }

  /// Photos of the park as the content tool's photo export takes them.
  std::vector<ParkPhoto> Photograph(const std::vector<ParkSpot>& spots) {
    return PhotographPark(*_park, spots);
  }

 private:
  Application _application;
  std::optional<Park> _park;
};

std::optional<ParkStudio>& StudioSlot() {
  static std::optional<ParkStudio> studio;
  return studio;
}

/// Made when first needed in a benchmark, and ended with it by its `StudioScope`: the studio's
/// application may not run beside another benchmark's. A fresh park also draws the same noise
/// whatever ran before it.
ParkStudio& Studio() {
  if (!StudioSlot()) StudioSlot().emplace();
  return *StudioSlot();
}

/// A walk begins in a park that has drawn no frame, so that its pictures' noise is the same
/// whether or not the target was made in this park first.
void StartTheParkAfresh() {
  StudioSlot().reset();
  Studio();
}

/// Opens each benchmark of the park, before anything that takes a picture of it.
struct StudioScope {
  StudioScope() = default;
  StudioScope(const StudioScope&) = delete;
  StudioScope& operator=(const StudioScope&) = delete;
  ~StudioScope() { StudioSlot().reset(); }
};

/// Where `point` of the park shows in a picture taken from `camera`, or none behind it.
std::optional<glm::dvec2> Project(const ParkCamera::Pose& camera, Vec3 point) {
  const auto pixel = Studio().Camera().Project(point, camera);
  return pixel ? std::optional(glm::dvec2(*pixel)) : std::nullopt;
}

/// A poster is in view while at least half of it shows in the picture.
bool IsInView(const ParkPoster& poster, const ParkCamera::Pose& camera) {
  int shown = 0;
  constexpr int kSide = 8;
  const Quat facing = FromEuler({0, poster.yaw, 0});
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      const Vec2 at = (Vec2(column, row) + 0.5f) / float(kSide) - 0.5f;
      const auto pixel = Project(camera, poster.centre + facing * Vec3(at * poster.size, 0));
      shown += pixel && pixel->x >= 0 && pixel->y >= 0 && pixel->x < 640 && pixel->y < 480;
    }
  }
  return shown * 2 >= kSide * kSide;
}

/// Drives a tracker as the session does: a search applies two frames after its picture, and a
/// found target is followed frame to frame until it is lost.
class Runner {
 public:
  explicit Runner(ITargetTracker& tracker) : _tracker(tracker) {}

  TrackedPose Next(const CameraFrame& frame) {
    TrackedPose tracked;
    if (_isFollowing) {
      tracked = _tracker.Follow(frame);
      _isFollowing = tracked.status != PoseStatus::NoPose;
    } else if (_searched && ++_waited >= 2) {
      if (const auto found = _tracker.Detect(*_searched)) {
        _tracker.Lock(*_searched, *found);
        tracked = _tracker.Follow(frame);
        _isFollowing = tracked.status != PoseStatus::NoPose;
      }
      _searched.reset();
    }
    if (!_isFollowing && !_searched) {
      _searched = frame;
      _waited = 0;
    }
    return tracked;
  }

 private:
  ITargetTracker& _tracker;
  bool _isFollowing = false;
  std::optional<CameraFrame> _searched;
  int _waited = 0;
};

double Median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::ranges::nth_element(values, values.begin() + std::ssize(values) / 2);
  return values[values.size() / 2];
}

/// The spread, in pixels, of where the frames put each point: the root mean square distance from
/// its mean place.
double Spread(const std::vector<std::vector<glm::dvec2>>& places) {
  double squares = 0;
  size_t count = 0;
  for (const auto& point : places) {
    if (point.empty()) continue;
    glm::dvec2 mean(0);
    for (const auto& place : point) mean += place / double(point.size());
    for (const auto& place : point) squares += glm::dot(place - mean, place - mean);
    count += point.size();
  }
  return count == 0 ? NAN : std::sqrt(squares / double(count));
}

/// What a walk showed of one tracker.
struct Walked {
  int inView = 0;
  int tracked = 0;
  std::vector<double> errors;
  double jitter = NAN;
};

/// The first poster, the one beside the door of the plaza's north side.
const ParkPoster& Poster() { return Park::Posters()[0]; }

/// In front of the poster: standing still a metre away, swaying and stepping closer and back,
/// then a full turn on the spot and back to the poster.
std::vector<ParkSpot> PosterWalk() {
  std::vector<ParkSpot> steps;
  const Vec3 front = Poster().centre + Vec3(0, -0.1f, -1);
  for (int frame = 0; frame < 90; ++frame) steps.push_back({front, 0, 4});
  for (int frame = 0; frame < 360; ++frame) {
    const double t = frame / 60.0;
    const auto wave = [&](double seconds, double amount) {
      return static_cast<float>(amount * std::sin(2 * std::numbers::pi * t / seconds));
    };
    const Vec3 eye = front + Vec3(wave(3, 0.3), wave(2.3, 0.08), wave(4.1, 0.3));
    const float aim =
        glm::degrees(std::atan2(Poster().centre.x - eye.x, Poster().centre.z - eye.z));
    steps.push_back({eye, aim + wave(1.7, 6), 4 + wave(2.9, 4)});
  }
  // A full turn in four seconds.
  for (int frame = 0; frame <= 240; ++frame) steps.push_back({front, frame * 1.5f, 4});
  for (int frame = 0; frame < 60; ++frame) steps.push_back({front, 0, 4});
  return steps;
}

/// Frames at the start of the poster walk in which the person stands still.
constexpr int kStandingFrames = 90;

/// Across the plaza from one corner towards the other, turning round once on the way.
std::vector<ParkSpot> PlazaWalk() {
  std::vector<ParkSpot> steps;
  constexpr int kFrames = 720;
  for (int frame = 0; frame < kFrames; ++frame) {
    const float along = frame / float(kFrames);
    const Vec3 eye(-3 + 6 * along, 1.6f + 0.05f * std::sin(frame / 9.0f), -2.5f + 5 * along);
    steps.push_back({eye, 20 + 360 * along, 3});
  }
  return steps;
}

/// Standing still in the plaza, looking at a house front.
std::vector<ParkSpot> PlazaStanding() { return std::vector<ParkSpot>(90, {{1, 1.6f, -1}, 60, 3}); }

/// The image target of the first poster, made from its picture as the content tool makes it.
const tracking::DatasetTarget& PosterTarget() {
  static const auto* target = [] {
    Studio();  // The poster's lettering needs the running application's fonts.
    const Bitmap picture = Poster().Picture().ConvertedTo(PixelFormat::Rgba8);
    const auto bytes = picture.Bytes();
    return new tracking::DatasetTarget(
        tracking::MakeImageTarget(tracking::CameraImage(bytes, picture.Width(), picture.Height(),
                                                        tracking::ImagePixelFormat::Rgba8888),
                                  std::string(Poster().name), Poster().size.x));
  }();
  return *target;
}

/// The plaza's area target, made from photos taken at the mapping spots.
const tracking::DatasetTarget& PlazaTarget() {
  static const auto* target = [] {
    std::vector<tracking::PosedPhoto> poses;
    std::vector<tracking::CameraImage> pictures;
    for (ParkPhoto& photo : Studio().Photograph(PlazaMappingSpots())) {
      poses.push_back(std::move(photo.pose));
      pictures.push_back(std::move(photo.picture));
    }
    return new tracking::DatasetTarget(tracking::BuildAreaTarget("Plaza", poses, pictures));
  }();
  return *target;
}

/// The poster's pose in the camera's space, in our axes.
TargetPose TruePosterPose(const ParkCamera::Pose& camera) {
  const Quat seen = glm::inverse(camera.rotation);
  return {seen * (Poster().centre - camera.position), seen * FromEuler({0, Poster().yaw, 0})};
}

/// Where the tracked pose puts the poster's corners in the picture.
std::array<glm::dvec2, 4> Corners(const TargetPose& pose, const CameraIntrinsics& lens) {
  std::array<glm::dvec2, 4> corners;
  const Vec2 half = Poster().size / 2.0f;
  const Vec2 signs[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (int at = 0; at < 4; ++at) {
    const Vec3 seen = pose.position + pose.rotation * Vec3(signs[at] * half, 0);
    corners[at] = {lens.fx * seen.x / seen.z + lens.cx, lens.cy - lens.fy * seen.y / seen.z};
  }
  return corners;
}

Walked WalkToThePoster() {
  tracking::KeepVisionOnCallingThreads();
  ImageTargetTracker tracker(PosterTarget());
  StartTheParkAfresh();
  Runner runner(tracker);
  Walked walked;
  std::vector<std::vector<glm::dvec2>> corners(4);
  const auto steps = PosterWalk();
  for (size_t at = 0; at < steps.size(); ++at) {
    const CameraFrame frame = Studio().Take(steps[at]);
    const auto truth = Studio().TruePose();
    const CameraIntrinsics lens{float(frame.intrinsics.fx), float(frame.intrinsics.fy),
                                float(frame.intrinsics.cx), float(frame.intrinsics.cy)};
    const TrackedPose tracked = runner.Next(frame);
    if (!IsInView(Poster(), truth)) continue;
    ++walked.inView;
    if (tracked.status == PoseStatus::NoPose) continue;
    ++walked.tracked;
    walked.errors.push_back(glm::distance(glm::dvec3(tracked.pose.position),
                                          glm::dvec3(TruePosterPose(truth).position)));
    if (at >= 30 && at < kStandingFrames) {
      const auto seen = Corners(tracked.pose, lens);
      for (int corner = 0; corner < 4; ++corner) corners[corner].push_back(seen[corner]);
    }
  }
  walked.jitter = Spread(corners);
  return walked;
}

/// The camera's position in the area's space, which is the park's.
Vec3 CameraInArea(const TargetPose& pose) { return glm::inverse(pose.rotation) * -pose.position; }

Walked WalkThroughThePlaza() {
  tracking::KeepVisionOnCallingThreads();
  tracking::AreaTracker tracker(PlazaTarget());
  StartTheParkAfresh();
  Walked walked;
  {
    Runner runner(tracker);
    for (const ParkSpot& spot : PlazaWalk()) {
      const CameraFrame frame = Studio().Take(spot);
      const TrackedPose tracked = runner.Next(frame);
      ++walked.inView;
      if (tracked.status == PoseStatus::NoPose) continue;
      ++walked.tracked;
      walked.errors.push_back(glm::distance(glm::dvec3(CameraInArea(tracked.pose)),
                                            glm::dvec3(Studio().TruePose().position)));
    }
  }
  // Standing still, the spread of where the tracked pose puts the poster's corners, or points
  // on a house front where no poster is in view.
  tracker.Reset();
  Runner runner(tracker);
  std::vector<std::vector<glm::dvec2>> places(4);
  const auto standing = PlazaStanding();
  for (size_t at = 0; at < standing.size(); ++at) {
    const CameraFrame frame = Studio().Take(standing[at]);
    const TrackedPose tracked = runner.Next(frame);
    if (at < 30 || tracked.status == PoseStatus::NoPose) continue;
    const ParkCamera::Pose camera{CameraInArea(tracked.pose), glm::inverse(tracked.pose.rotation)};
    const Vec3 looking = standing[at].eye + FromEuler({0, standing[at].yaw, 0}) * Vec3(0, 0, 5);
    const Vec3 corners[] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    for (int corner = 0; corner < 4; ++corner) {
      const auto pixel = Project(camera, looking + corners[corner]);
      if (pixel) places[corner].push_back(*pixel);
    }
  }
  walked.jitter = Spread(places);
  return walked;
}

void Report(benchmark::State& state, const Walked& walked) {
  state.counters["untracked %"] =
      100.0 * (walked.inView - walked.tracked) / std::max(1, walked.inView);
  state.counters["median error cm"] = 100 * Median(walked.errors);
  state.counters["jitter px"] = walked.jitter;
}

void FollowThePoster(benchmark::State& state) {
  const StudioScope studio;
  Walked walked;
  for (auto _ : state) walked = WalkToThePoster();
  Report(state, walked);
}
BENCHMARK(FollowThePoster)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

void FollowThePlaza(benchmark::State& state) {
  const StudioScope studio;
  Walked walked;
  for (auto _ : state) walked = WalkThroughThePlaza();
  Report(state, walked);
}
BENCHMARK(FollowThePlaza)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

/// Grey frames of two seconds of a walk, there and back again so that the motion never jumps.
std::vector<CameraFrame> PingPong(const std::vector<ParkSpot>& steps, int from) {
  std::vector<CameraFrame> frames;
  for (int at = from; at < from + 120; ++at) {
    CameraFrame frame = Studio().Take(steps[at]);
    frame.image = frame.image.ConvertedTo(tracking::ImagePixelFormat::Grayscale);
    frames.push_back(std::move(frame));
  }
  for (auto at = std::ssize(frames) - 2; at > 0; --at) frames.push_back(frames[at]);
  return frames;
}

/// The poster walk's swaying part.
const std::vector<CameraFrame>& SwayingFrames() {
  static const auto* frames = new std::vector<CameraFrame>(PingPong(PosterWalk(), kStandingFrames));
  return *frames;
}

/// The plaza walk's part where the person turns from one house front to the next.
const std::vector<CameraFrame>& TurningFrames() {
  static const auto* frames = new std::vector<CameraFrame>(PingPong(PlazaWalk(), 100));
  return *frames;
}

cv::Mat MatOf(const tracking::CameraImage& grey) {
  return {grey.Height(), grey.Width(), CV_8UC1, const_cast<uint8_t*>(grey.Row(0)),
          static_cast<size_t>(grey.Stride())};
}

/// A plain pyramidal Lucas-Kanade step of 200 points, with the library's defaults.
void FollowPointsByOpticalFlow(benchmark::State& state) {
  const StudioScope studio;
  const auto& frames = SwayingFrames();
  std::vector<cv::Point2f> points;
  cv::goodFeaturesToTrack(MatOf(frames[0].image), points, 200, 0.01, 8);
  std::vector<cv::Point2f> moved;
  std::vector<uint8_t> found;
  std::vector<float> errors;
  size_t at = 0;
  for (auto _ : state) {
    const size_t next = (at + 1) % frames.size();
    cv::calcOpticalFlowPyrLK(MatOf(frames[at].image), MatOf(frames[next].image), points, moved,
                             found, errors);
    std::swap(points, moved);
    at = next;
  }
}
BENCHMARK(FollowPointsByOpticalFlow)->Unit(benchmark::kMicrosecond);

/// Follows a target over the frames, detecting it again, untimed, when it is lost.
void FollowOneFrame(benchmark::State& state, ITargetTracker& tracker,
                    const std::vector<CameraFrame>& frames) {
  tracking::KeepVisionOnCallingThreads();
  const auto found = tracker.Detect(frames[0]);
  if (!found) {
    state.SkipWithError("The target was not found in the first frame.");
    return;
  }
  tracker.Lock(frames[0], *found);
  size_t at = 0;
  int lost = 0;
  for (auto _ : state) {
    at = (at + 1) % frames.size();
    if (tracker.Follow(frames[at]).status != PoseStatus::NoPose) continue;
    ++lost;
    state.PauseTiming();
    if (const auto again = tracker.Detect(frames[at])) tracker.Lock(frames[at], *again);
    state.ResumeTiming();
  }
  state.counters["lost"] = lost;
}

void FollowThePosterOneFrame(benchmark::State& state) {
  const StudioScope studio;
  ImageTargetTracker tracker(PosterTarget());
  FollowOneFrame(state, tracker, SwayingFrames());
}
BENCHMARK(FollowThePosterOneFrame)->Unit(benchmark::kMicrosecond);

void FollowThePlazaOneFrame(benchmark::State& state) {
  const StudioScope studio;
  tracking::AreaTracker tracker(PlazaTarget());
  FollowOneFrame(state, tracker, TurningFrames());
}
BENCHMARK(FollowThePlazaOneFrame)->Unit(benchmark::kMicrosecond);

/// A search for a target over a whole picture, as the session runs it on a worker.
void Detect(benchmark::State& state, const ITargetTracker& tracker, const CameraFrame& frame) {
  tracking::KeepVisionOnCallingThreads();
  bool isFound = false;
  for (auto _ : state) isFound = tracker.Detect(frame).has_value();
  if (!isFound) state.SkipWithError("The target was not found.");
}

/// The poster from a metre away.
void DetectThePoster(benchmark::State& state) {
  const StudioScope studio;
  const ImageTargetTracker tracker(PosterTarget());
  Detect(state, tracker, SwayingFrames()[0]);
}
BENCHMARK(DetectThePoster)->Unit(benchmark::kMillisecond);

/// The plaza, from where the walk with the turn starts.
void DetectThePlaza(benchmark::State& state) {
  const StudioScope studio;
  const tracking::AreaTracker tracker(PlazaTarget());
  Detect(state, tracker, TurningFrames()[0]);
}
BENCHMARK(DetectThePlaza)->Unit(benchmark::kMillisecond);

cv::Mat GreyOf(const Bitmap& picture) {
  const Bitmap rgba = picture.ConvertedTo(PixelFormat::Rgba8);
  const auto bytes = rgba.Bytes();
  const cv::Mat colour(rgba.Height(), rgba.Width(), CV_8UC4, const_cast<uint8_t*>(bytes.data()));
  cv::Mat grey;
  cv::cvtColor(colour, grey, cv::COLOR_RGBA2GRAY);
  return grey;
}

/// The stock way to find the poster in the same picture: the library's SIFT features of the
/// photo, matched against the poster's by the ratio test, and a homography by RANSAC.
void StockSiftFindsThePoster(benchmark::State& state) {
  const StudioScope studio;
  tracking::KeepVisionOnCallingThreads();
  const auto sift = cv::SIFT::create();
  std::vector<cv::KeyPoint> posterPoints;
  cv::Mat posterFeatures;
  static const auto* poster = [] {
    Studio();  // The poster's lettering needs the running application's fonts.
    return new cv::Mat(GreyOf(Poster().Picture()));
  }();
  sift->detectAndCompute(*poster, cv::noArray(), posterPoints, posterFeatures);
  const cv::Mat photo = MatOf(SwayingFrames()[0].image);
  const cv::BFMatcher matcher(cv::NORM_L2);
  cv::Mat homography;
  for (auto _ : state) {
    std::vector<cv::KeyPoint> points;
    cv::Mat features;
    sift->detectAndCompute(photo, cv::noArray(), points, features);
    std::vector<std::vector<cv::DMatch>> pairs;
    matcher.knnMatch(features, posterFeatures, pairs, 2);
    std::vector<cv::Point2f> from;
    std::vector<cv::Point2f> to;
    for (const auto& pair : pairs) {
      if (pair.size() < 2 || pair[0].distance > 0.75f * pair[1].distance) continue;
      from.push_back(posterPoints[pair[0].trainIdx].pt);
      to.push_back(points[pair[0].queryIdx].pt);
    }
    homography = from.size() >= 4 ? cv::findHomography(from, to, cv::RANSAC, 3) : cv::Mat();
  }
  if (homography.empty()) state.SkipWithError("Stock SIFT did not find the poster.");
}
BENCHMARK(StockSiftFindsThePoster)->Unit(benchmark::kMillisecond);

/// The stock way to find the camera in the plaza from the same picture, against the same map:
/// the library's SIFT features of the photo, matched against the map's by a forest of k-d trees
/// and the ratio test, and a pose by RANSAC from the matched points.
void StockSiftFindsThePlaza(benchmark::State& state) {
  const StudioScope studio;
  tracking::KeepVisionOnCallingThreads();
  const tracking::DatasetTarget& map = PlazaTarget();
  std::vector<cv::Point3f> mapPoints;
  // The map's points are in the library's axes, as the photos that made it were posed.
  for (const auto& feature : map.features) {
    mapPoints.emplace_back(feature.point.x, feature.point.y, feature.point.z);
  }
  cv::Mat mapFeatures;
  cv::Mat(static_cast<int>(map.features.size()), map.descriptorBytes, CV_8U,
          const_cast<uint8_t*>(map.descriptors.data()))
      .convertTo(mapFeatures, CV_32F);
  const auto matcher = cv::FlannBasedMatcher::create();
  matcher->add(mapFeatures);
  matcher->train();

  const CameraFrame& frame = TurningFrames()[0];
  const cv::Mat photo = MatOf(frame.image);
  const cv::Matx33d lens(frame.intrinsics.fx, 0, frame.intrinsics.cx, 0, frame.intrinsics.fy,
                         frame.intrinsics.cy, 0, 0, 1);
  const auto sift = cv::SIFT::create();
  size_t inliers = 0;
  for (auto _ : state) {
    std::vector<cv::KeyPoint> points;
    cv::Mat features;
    sift->detectAndCompute(photo, cv::noArray(), points, features);
    std::vector<std::vector<cv::DMatch>> pairs;
    matcher->knnMatch(features, pairs, 2);
    std::vector<cv::Point3f> world;
    std::vector<cv::Point2f> seen;
    for (const auto& pair : pairs) {
      if (pair.size() < 2 || pair[0].distance > 0.8f * pair[1].distance) continue;
      world.push_back(mapPoints[pair[0].trainIdx]);
      seen.push_back(points[pair[0].queryIdx].pt);
    }
    cv::Vec3d rotation;
    cv::Vec3d position;
    std::vector<int> fitting;
    if (world.size() >= 6) {
      cv::solvePnPRansac(world, seen, lens, cv::noArray(), rotation, position, false, 2000, 4.0,
                         0.99, fitting);
    }
    inliers = fitting.size();
  }
  state.counters["inliers"] = static_cast<double>(inliers);
  // Found, if less surely than by the tracker, which asks 40 points that fit closely.
  if (inliers < 15) state.SkipWithError("Stock SIFT did not find the plaza.");
}
BENCHMARK(StockSiftFindsThePlaza)->Unit(benchmark::kMillisecond);

const RegisterFigure kPosterTracked({.title = "Poster: frames in view not tracked on a walk (%)",
                                     .benchmark = "FollowThePoster",
                                     .counter = "untracked %",
                                     .atMost = 2});
const RegisterFigure kPosterError({.title = "Poster: median error of its position from 1 m (cm)",
                                   .benchmark = "FollowThePoster",
                                   .counter = "median error cm",
                                   .atMost = 1});
const RegisterFigure kPosterJitter({.title = "Poster: jitter of its corners standing still (px)",
                                    .benchmark = "FollowThePoster",
                                    .counter = "jitter px",
                                    .atMost = 0.3});
const RegisterFigure kPlazaTracked({.title = "Plaza: frames not tracked on a walk with a turn (%)",
                                    .benchmark = "FollowThePlaza",
                                    .counter = "untracked %",
                                    .atMost = 2});
const RegisterFigure kPlazaError({.title = "Plaza: median error of the camera's position (cm)",
                                  .benchmark = "FollowThePlaza",
                                  .counter = "median error cm",
                                  .atMost = 5});
const RegisterFigure kPlazaJitter({.title = "Plaza: jitter of points 5 m away standing still (px)",
                                   .benchmark = "FollowThePlaza",
                                   .counter = "jitter px",
                                   .atMost = 0.3});
const RegisterFigure kPosterCost({.title = "Poster: a frame of following, over LK of 200 points",
                                  .benchmark = "FollowThePosterOneFrame",
                                  .baseline = "FollowPointsByOpticalFlow",
                                  .atMost = 3});
const RegisterFigure kPlazaCost({.title = "Plaza: a frame of following, over LK of 200 points",
                                 .benchmark = "FollowThePlazaOneFrame",
                                 .baseline = "FollowPointsByOpticalFlow",
                                 .atMost = 3});

const RegisterFigure kPosterSearch(
    {.title = "Poster: a search of a whole picture, over stock SIFT's",
     .benchmark = "DetectThePoster",
     .baseline = "StockSiftFindsThePoster",
     .atMost = 1.0 / 3});
const RegisterFigure kPlazaSearch({.title = "Plaza: a search of a whole picture, over stock SIFT's",
                                   .benchmark = "DetectThePlaza",
                                   .baseline = "StockSiftFindsThePlaza",
                                   .atMost = 0.5});

}  // namespace
}  // namespace miravo
