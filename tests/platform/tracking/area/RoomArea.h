#pragma once

#include <numbers>

#include "platform/tracking/area/AreaMapBuilder.h"
#include "support/AppTest.h"
#include "support/tracking/RenderedRoom.h"

namespace miravo::tracking {

/// One map of the rendered room for a whole suite: twelve photos from a ring in the middle of the
/// room, each turned 30° from the last, looking outwards.
class RoomAreaTest : public AppTest {
 protected:
  static void SetUpTestSuite() {
    std::vector<PosedPhoto> photos;
    std::vector<CameraImage> pictures;
    for (int step = 0; step < 12; ++step) {
      const double yaw = step * 30.0;
      const double radians = yaw * std::numbers::pi / 180;
      photos.push_back(RenderedRoom::WithCamera(RenderedRoom::Pose(
          {1.2 * std::sin(radians), step % 2 == 0 ? 0.2 : -0.2, 1.2 * std::cos(radians)}, yaw)));
      pictures.push_back(Room().Photograph(photos.back()));
    }
    _map = new DatasetTarget(BuildAreaTarget("room", photos, pictures));
  }
  static void TearDownTestSuite() {
    delete _map;
    _map = nullptr;
  }

  static const RenderedRoom& Room() {
    static const RenderedRoom room(1);
    return room;
  }
  static const DatasetTarget& Map() { return *_map; }

 private:
  static inline DatasetTarget* _map = nullptr;
};

}  // namespace miravo::tracking
