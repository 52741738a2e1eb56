/*
 * Passes photos, videos and JSON histories to the phone's share sheet, and raises the outcome of a
 * photo or video through the event of its kind. The device and the editor variant keep a history
 * through the same StoreHistory. The editor variant raises its success events inside the call
 * itself, so a listener has to be added before the call.
 */
#include "hostbridge/share/DeviceShareService.h"

#include "platform/core/base/Format.h"
#include "platform/core/loop/Clock.h"
#include "platform/device/Phone.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo {
namespace {

// Names both the folder of the histories and the start of each file name in it.
constexpr auto kHistories = "AA_Histories";
constexpr auto kSharedPicture = "Image.png";
constexpr std::chrono::hours kParkTimeZone{8};

}  // namespace

std::filesystem::path ShareServiceEvents::StoreHistory(const std::filesystem::path& folder,
                                                       const std::string& json) {
  // A fixed offset from UTC, so the phone's own time zone has no influence: 20:30:00 UTC on 31
  // December 2024 gives "AA_Histories_2025_01_01_04_30_00.json".
  const auto parkTime = AppWide<Clock>().UtcNow() + kParkTimeZone;
  const auto file =
      folder / Format("{0}_{1}.json", kHistories, FormatDateTime(parkTime, "yyyy_MM_dd_HH_mm_ss"));
  std::error_code error;
  // A folder that already exists is no error here; a real failure becomes the IoError that callers
  // expect.
  std::filesystem::create_directories(folder, error);
  if (error) throw IoError(Format("Cannot make {0}: {1}", folder.string(), error.message()));
  WriteFileAtomically(file, json);
  Log::Info("Json stored in: " + file.string());
  return file;
}

void DeviceShareService::ShareVideo(std::string existingMediaPath, std::string /*filename*/) {
  ShareRequest request;
  request.AddFile(std::move(existingMediaPath));
  request.onResult = {this, [this](ShareResult result, const std::string& app) {
                        _videoShared.Raise({result == ShareResult::Shared, app});
                      }};
  AppWide<Phone>().ShareSheet().Open(std::move(request));
}

void DeviceShareService::ShareImage(Ref<Texture> texture, std::string /*filename*/) {
  ShareRequest request;
  request.AddPicture(std::move(texture), kSharedPicture);
  request.onResult = {this, [this](ShareResult result, const std::string& app) {
                        _imageShared.Raise({result == ShareResult::Shared, app});
                      }};
  AppWide<Phone>().ShareSheet().Open(std::move(request));
}

void DeviceShareService::ShareAAJson(std::string json) {
  const Phone& phone = AppWide<Phone>();
  ShareRequest request;
  // The file is complete before the sheet opens; if storing it throws, no sheet opens.
  request.AddFile(StoreHistory(phone.persistentDataPath / kHistories, json).string());
  phone.ShareSheet().Open(std::move(request));
}

void EditorShareService::ShareVideo(std::string existingMediaPath, std::string /*filename*/) {
  Log::Info("EditorShareService.ShareVideo : " + existingMediaPath);
  _videoShared.Raise({true, std::string(kVideoTarget)});
}

void EditorShareService::ShareImage(Ref<Texture> /*texture*/, std::string /*filename*/) {
  Log::Info("EditorShareService.ShareImage");
  _imageShared.Raise({true, std::string(kImageTarget)});
}

void EditorShareService::ShareAAJson(std::string json) {
  StoreHistory(AppWide<Phone>().dataPath.parent_path() / kHistories, json);
}

}  // namespace miravo
