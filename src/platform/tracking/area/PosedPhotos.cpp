/*
 * Reads and writes posed photos as a folder of two text files and the pictures. Reading takes the
 * cameras first, into a map by id, so that each photo line can be given its camera at once; the
 * first bad line ends it with an error. Writing goes the other way: it builds both texts in
 * memory, giving equal cameras one id, and only then creates folders and files. Both sides shift
 * the principal point by half a pixel, in opposite directions, and must be changed together.
 */
#include "platform/tracking/area/PosedPhotos.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/render/pictures/PictureFiles.h"

namespace miravo::tracking {
namespace {

/// The lines of a text file that are not comments, each with its number.
std::vector<std::pair<int, std::string>> ReadLines(const std::filesystem::path& file) {
  // Blank lines are kept, since in `images.txt` a blank line can be a photo's empty list of
  // points. Comment lines are counted though left out, so the numbers in error messages match the
  // file: a comment, a photo and a blank line give entries 2 and 3.
  std::ifstream in(file);
  if (!in) throw PosedPhotosError(fmt::format("{}: the file cannot be opened", file.string()));
  std::vector<std::pair<int, std::string>> lines;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.starts_with('#')) lines.emplace_back(number, line);
  }
  return lines;
}

[[noreturn]] void Fail(const std::filesystem::path& file, int line, std::string_view why) {
  throw PosedPhotosError(fmt::format("{}:{}: {}", file.string(), line, why));
}

/// Fills the camera from COLMAP's parameters of `model`, whose principal point is measured from
/// the top left corner of the first pixel rather than from its centre.
bool SetModel(PhotoCamera& camera, std::string_view model, const std::vector<double>& p) {
  // The count must match exactly, so a line with too many parameters is refused like one with too
  // few. Coefficients that a model lacks stay zero, and `size` is passed through because the whole
  // camera is assigned anew.
  const auto expect = [&](size_t count) { return p.size() == count; };
  if (model == "SIMPLE_PINHOLE" && expect(3)) {
    camera = {camera.size, p[0], p[0], p[1], p[2]};
  } else if (model == "PINHOLE" && expect(4)) {
    camera = {camera.size, p[0], p[1], p[2], p[3]};
  } else if (model == "SIMPLE_RADIAL" && expect(4)) {
    camera = {camera.size, p[0], p[0], p[1], p[2], p[3]};
  } else if (model == "RADIAL" && expect(5)) {
    camera = {camera.size, p[0], p[0], p[1], p[2], p[3], p[4]};
  } else if (model == "OPENCV" && expect(8)) {
    camera = {camera.size, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]};
  } else {
    return false;
  }
  // A centre given as 320 in a picture 640 wide becomes 319.5, halfway between pixel centres 0 and
  // 639.
  camera.cx -= 0.5;
  camera.cy -= 0.5;
  return true;
}

std::map<int, PhotoCamera> ReadCameras(const std::filesystem::path& file) {
  std::map<int, PhotoCamera> cameras;
  for (const auto& [number, line] : ReadLines(file)) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::istringstream fields(line);
    int id = 0;
    std::string model;
    PhotoCamera camera;
    fields >> id >> model >> camera.size.x >> camera.size.y;
    if (!fields || camera.size.x <= 0 || camera.size.y <= 0) {
      Fail(file, number, "expected CAMERA_ID MODEL WIDTH HEIGHT PARAMS...");
    }
    std::vector<double> parameters;
    for (double value = 0; fields >> value;) parameters.push_back(value);
    // The loop above ends when a read fails. At the end of the line that is expected; if it stops
    // earlier, something other than a number stands there.
    if (!fields.eof()) Fail(file, number, "a camera parameter is not a number");
    if (!SetModel(camera, model, parameters)) {
      Fail(file, number,
           fmt::format("the model {} with {} parameters is not one of SIMPLE_PINHOLE (3), "
                       "PINHOLE (4), SIMPLE_RADIAL (4), RADIAL (5) or OPENCV (8)",
                       model, parameters.size()));
    }
    if (camera.fx <= 0 || camera.fy <= 0) Fail(file, number, "the focal length is not positive");
    // `emplace` leaves an existing entry alone and reports it, so a repeated id is an error rather
    // than a silent replacement.
    if (!cameras.emplace(id, camera).second) Fail(file, number, "the camera's id is taken");
  }
  return cameras;
}

}  // namespace

std::vector<PosedPhoto> ReadPosedPhotos(const std::filesystem::path& folder) {
  const auto cameras = ReadCameras(folder / "cameras.txt");
  const auto file = folder / "images.txt";
  const auto lines = ReadLines(file);
  std::vector<PosedPhoto> photos;
  for (size_t at = 0; at < lines.size(); ++at) {
    const auto& [number, line] = lines[at];
    // Only blank lines where a photo's line is due are skipped here; the one after a photo is
    // consumed at the end of the loop.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::istringstream fields(line);
    int id = 0;
    int cameraId = 0;
    glm::dquat rotation;
    PosedPhoto photo;
    fields >> id >> rotation.w >> rotation.x >> rotation.y >> rotation.z >> photo.translation.x >>
        photo.translation.y >> photo.translation.z >> cameraId >> photo.name;
    if (!fields) Fail(file, number, "expected IMAGE_ID QW QX QY QZ TX TY TZ CAMERA_ID NAME");
    // Rounded digits make the length differ a little from 1, so a length between 0.5 and 2 is
    // accepted and divided out below: (0.9, 0, 0, 0) gives the identity. The lower limit also
    // keeps zero out of that division.
    const double norm = glm::length(rotation);
    if (!std::isfinite(norm) || norm <= 0.5 || norm >= 2) {
      Fail(file, number, "the rotation is not a unit quaternion");
    }
    const auto camera = cameras.find(cameraId);
    if (camera == cameras.end()) Fail(file, number, fmt::format("no camera has id {}", cameraId));
    photo.camera = camera->second;
    photo.rotation = glm::mat3_cast(rotation / norm);
    photo.file = folder / "images" / photo.name;
    if (!std::filesystem::is_regular_file(photo.file)) {
      Fail(file, number, fmt::format("the picture {} is not there", photo.file.string()));
    }
    photos.push_back(std::move(photo));
    // Skipped whatever it holds, even nothing, so the line must be there for every photo. With
    // lines A, blank, B, points, the loop visits entries 0 and 2; without this step the points
    // would be parsed as a photo.
    ++at;  // The photo's 2D points, which the map finds for itself.
  }
  if (photos.empty()) throw PosedPhotosError(fmt::format("{}: there are no photos", file.string()));
  return photos;
}

void WritePosedPhotos(const std::filesystem::path& folder, const std::vector<PosedPhoto>& photos,
                      const std::vector<CameraImage>& pictures) {
  // Counts and names are checked before anything is created on disk, so a bad argument leaves the
  // folder as it was.
  if (photos.size() != pictures.size()) {
    throw ArgumentError(
        fmt::format("{} photos were given with {} pictures", photos.size(), pictures.size()));
  }
  std::vector<PhotoCamera> cameras;
  std::string images = "# IMAGE_ID QW QX QY QZ TX TY TZ CAMERA_ID NAME, then a line of 2D points\n";
  for (size_t at = 0; at < photos.size(); ++at) {
    const PosedPhoto& photo = photos[at];
    if (photo.name.empty() || photo.name.find_first_of("/\\") != std::string::npos ||
        photo.name.starts_with('.')) {
      throw ArgumentError(fmt::format("the photo's name \"{}\" is no plain file name", photo.name));
    }
    // Cameras are the same only if every field is equal, distortion and size included. The
    // position in the list plus one is the id, so photos taken with A, B and A get ids 1, 2 and 1.
    // `insert` may move the list's storage, hence the iterator it returns is the one used
    // afterwards.
    auto camera = std::ranges::find(cameras, photo.camera);
    if (camera == cameras.end()) camera = cameras.insert(camera, photo.camera);
    const glm::dquat q = glm::quat_cast(photo.rotation);
    const glm::dvec3& t = photo.translation;
    // The second line break leaves the empty line of 2D points that the reader steps over.
    images += fmt::format("{} {} {} {} {} {} {} {} {} {}\n\n", at + 1, q.w, q.x, q.y, q.z, t.x, t.y,
                          t.z, camera - cameras.begin() + 1, photo.name);
  }

  std::string camerasText = "# CAMERA_ID MODEL WIDTH HEIGHT PARAMS...\n";
  for (size_t at = 0; at < cameras.size(); ++at) {
    const PhotoCamera& c = cameras[at];
    // The principal point is measured from the corner of the first pixel.
    camerasText += fmt::format("{} ", at + 1);
    // Nothing is lost by the shorter model, as the reader leaves the missing coefficients at zero.
    if (c.k1 == 0 && c.k2 == 0 && c.p1 == 0 && c.p2 == 0) {
      camerasText += fmt::format("PINHOLE {} {} {} {} {} {}\n", c.size.x, c.size.y, c.fx, c.fy,
                                 c.cx + 0.5, c.cy + 0.5);
    } else {
      camerasText += fmt::format("OPENCV {} {} {} {} {} {} {} {} {} {}\n", c.size.x, c.size.y, c.fx,
                                 c.fy, c.cx + 0.5, c.cy + 0.5, c.k1, c.k2, c.p1, c.p2);
    }
  }

  std::filesystem::create_directories(folder / "images");
  const auto write = [](const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    // One check is enough: a failed opening or write leaves the stream in a failed state, and
    // flushing brings out errors still held back by buffering.
    if (!out.flush()) throw IoError(fmt::format("{}: the file cannot be written", file.string()));
  };
  write(folder / "cameras.txt", camerasText);
  write(folder / "images.txt", images);
  for (size_t at = 0; at < photos.size(); ++at) {
    const ImagePixelFormat given = pictures[at].Format();
    // NV21 and RGB565 have no counterpart in the choice of formats below, so they become RGB
    // first; grey, RGB and RGBA go through as they are.
    const CameraImage picture = given == ImagePixelFormat::Nv21 || given == ImagePixelFormat::Rgb565
                                    ? pictures[at].ConvertedTo(ImagePixelFormat::Rgb888)
                                    : pictures[at];
    const PixelFormat format = picture.Format() == ImagePixelFormat::Grayscale ? PixelFormat::R8
                               : picture.Format() == ImagePixelFormat::Rgb888  ? PixelFormat::Rgb8
                                                                               : PixelFormat::Rgba8;
    // The view points into `picture` and takes its stride along, so `picture` has to live until
    // the file is written.
    WritePng(Bitmap(PixelView{picture.Row(0), picture.Width(), picture.Height(), format,
                              picture.Stride()}),
             folder / "images" / photos[at].name);
  }
}

}  // namespace miravo::tracking
