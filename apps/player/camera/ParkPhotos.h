#pragma once

#include <filesystem>
#include <vector>

#include "platform/tracking/area/PosedPhotos.h"
#include "platform/tracking/camera/CameraFrame.h"
#include "player/camera/Park.h"

namespace miravo {

/// Where the park's person stands to take a photo, as `ParkWalker::Stand` takes it: the eye in
/// the park's axes, in metres, and the yaw and pitch in degrees.
struct ParkSpot {
  Vec3 eye;
  float yaw = 0;
  float pitch = 0;
};

/// A picture of the park camera and the camera's true pose when it took it, in the convention of
/// posed photos (`pose.file` is empty until the photo is written).
struct ParkPhoto {
  tracking::PosedPhoto pose;
  tracking::CameraImage picture;
};

/// The spots from which the plaza is mapped: spread round it, at several heights and headings,
/// each looking at the house fronts across it. The tours and checks stand elsewhere, so that a map
/// made from these photos is tried on views it has not seen.
std::vector<ParkSpot> PlazaMappingSpots();

/// The park camera's true pose as posed photos give it: from the photos' frame to the camera's,
/// in OpenCV's axes. The photos' frame is the park's with y turned round, so that an area target
/// made from them puts content in the park's own axes.
tracking::PosedPhoto ToPosedPhoto(const ParkCamera::Pose& pose, const CameraIntrinsics& camera,
                                  int width, int height);

/// Stands the park's person at each spot in turn and takes the camera's picture there, with its
/// sensor noise, named "NN.png" in order. The person is left at the last spot; no picture goes
/// into `AppWide<CameraFrames>()`.
std::vector<ParkPhoto> PhotographPark(Park& park, const std::vector<ParkSpot>& spots);

/// Writes each of `Park::Posters()` as it is printed, `folder/NAME.png`, and `folder/posters.txt`:
/// one line "NAME WIDTH" a poster, the width in metres. Throws `IoError`.
void WritePosters(const std::filesystem::path& folder);

}  // namespace miravo
