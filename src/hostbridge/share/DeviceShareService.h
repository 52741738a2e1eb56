#pragma once

#include <filesystem>

#include "hostbridge/share/IMobileShareService.h"
#include "platform/inject/Service.h"

namespace miravo {

/// The events that every share service raises.
class ShareServiceEvents : public Service<IMobileShareService> {
 public:
  Event<const MediaShareParam&>& OnShareImageComplete() override { return _imageShared; }
  Event<const MediaShareParam&>& OnShareVideoComplete() override { return _videoShared; }

 protected:
  /// Writes the analytics history into `folder`, replacing a file of the same second at once
  /// and whole, and gives the file.
  static std::filesystem::path StoreHistory(const std::filesystem::path& folder,
                                            const std::string& json);

  Event<const MediaShareParam&> _imageShared;
  Event<const MediaShareParam&> _videoShared;
};

/// Both phone systems share alike, through the system's share sheet.
class DeviceShareService : public ShareServiceEvents {
 public:
  void ShareVideo(std::string existingMediaPath, std::string filename) override;
  void ShareImage(Ref<Texture> texture, std::string filename) override;
  /// Into "AA_Histories" of the persistent data.
  void ShareAAJson(std::string json) override;
};

class AndroidDeviceShareService final : public DeviceShareService {};
class iOSDeviceShareService final : public DeviceShareService {};

/// Opens no sheet: says at once that photos and videos were shared, and only keeps the history.
class EditorShareService final : public ShareServiceEvents {
 public:
  static constexpr std::string_view kImageTarget = "IMAGE SAVED PATH";
  static constexpr std::string_view kVideoTarget = "VIDEO SAVED PATH";

  void ShareVideo(std::string existingMediaPath, std::string filename) override;
  void ShareImage(Ref<Texture> texture, std::string filename) override;
  /// Into "AA_Histories" beside the app's data folder, which in the authoring tools is the
  /// project's folder.
  void ShareAAJson(std::string json) override;
};

}  // namespace miravo
