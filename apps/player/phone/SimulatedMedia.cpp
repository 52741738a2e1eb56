/*
 * Saves pictures and videos into album folders, and shared items into one folder. A save or a
 * share only posts a task to the frame loop; names are checked and files written when that task
 * runs, and it also calls the callback. Both classes use the same helpers, which pick an unused
 * name and then write the whole file or throw. A std::exception from the writing is caught inside
 * the task and becomes a failed answer. Gallery permissions live in the phone's table, and saving
 * does not consult them.
 */
#include "player/phone/SimulatedMedia.h"

#include <fstream>

#include "platform/core/base/Format.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/render/pictures/Texture.h"

namespace miravo {
namespace {

/// A name that stays inside its folder.
std::string CheckPlainName(const std::string& name, std::string_view what) {
  // "." and ".." hold no slash yet name the folder itself or its parent, so they are refused by
  // name: "a/b" and ".." throw, "..clip" passes.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != name.npos) {
    throw ArgumentError(Format("The {0} '{1}' is not a plain name.", what, name));
  }
  return name;
}

/// The file's name in the folder, numbered if it is taken.
std::filesystem::path FreePath(const std::filesystem::path& folder, const std::string& name) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path plain(name);
  std::filesystem::path path = folder / plain;
  // With "clip.mp4" and "clip (1).mp4" present this gives "clip (2).mp4". The path is found free,
  // not reserved, so a caller writes it before asking for the next.
  for (int number = 1; std::filesystem::exists(path); ++number) {
    path =
        folder / Format("{0} ({1}){2}", plain.stem().string(), number, plain.extension().string());
  }
  return path;
}

/// A gallery or a share sheet shows a file once it is whole: one that a full disk cuts short is
/// removed, and nothing of it appears.
void WritePicture(const Texture& picture, const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  const Bitmap pixels = picture.ReadPixels();
  // "a.JPG" is written as JPEG too; any other extension, or none, gets PNG data.
  const bool isJpeg = EqualsIgnoreCase(extension, ".jpg") || EqualsIgnoreCase(extension, ".jpeg");
  WriteFileAtomically(path, isJpeg ? EncodeJpeg(pixels) : EncodePng(pixels));
}

void CopyWhole(const std::filesystem::path& source, const std::filesystem::path& path) {
  std::ifstream input(source, std::ios::binary);
  if (!input) throw FileNotFoundError(Format("There is no file {0}.", source.string()));
  TemporaryFile copy(path);
  std::string chunk(1 << 16, '\0');
  // The last, short read fails but still has bytes to write, hence the test of gcount: 150000
  // bytes arrive as 65536, 65536 and 18928, and the next read gives 0 and ends the loop.
  while (input.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || input.gcount()) {
    copy.Write(std::string_view(chunk.data(), static_cast<size_t>(input.gcount())));
  }
  // A read error ends the loop as the end of the file does, and only bad() tells them apart.
  // Throwing before Commit keeps a half-read source from passing as a whole copy.
  if (input.bad()) throw IoError(Format("Cannot read {0}.", source.string()));
  copy.Commit();
}

std::string PermissionOf(MediaKind kind) { return kind == MediaKind::Image ? "photos" : "videos"; }

}  // namespace

GalleryPermission SimulatedGallery::CheckPermission(MediaKind kind) {
  const std::string name = PermissionOf(kind);
  if (_table[name].state == PermissionState::Granted) return GalleryPermission::Granted;
  return _table.MayAsk(name) ? GalleryPermission::ShouldAsk : GalleryPermission::Denied;
}

void SimulatedGallery::RequestPermission(MediaKind kind,
                                         Callback<void(GalleryPermission)> answered) {
  if (CheckPermission(kind) == GalleryPermission::ShouldAsk) _table.AskVisitor(PermissionOf(kind));
  // Read again, since the dialog may have changed the entry. It can still be ShouldAsk: a
  // dismissal leaves an unknown state unknown, and Android may ask again after a first denial.
  const GalleryPermission answer = CheckPermission(kind);
  AppWide<FrameLoop>().Post([answered = std::move(answered), answer] { answered(answer); });
}

std::filesystem::path SimulatedGallery::NewFile(const std::string& album,
                                                const std::string& fileName) const {
  // Both names are checked before FreePath makes the folder, so a refused name leaves no empty
  // album behind.
  return FreePath(_folder / CheckPlainName(album, "album"), CheckPlainName(fileName, "file name"));
}

void SimulatedGallery::SaveImage(Ref<Texture> texture, const std::string& album,
                                 const std::string& fileName,
                                 Callback<void(bool, const std::string&)> completed,
                                 Callback<void(const std::string&)> failed) {
  // The captured Refs keep the gallery and the texture alive until the task runs; the pixels are
  // read only then.
  AppWide<FrameLoop>().Post([this, self = Ref(this), texture = std::move(texture), album, fileName,
                             completed = std::move(completed), failed = std::move(failed)] {
    std::filesystem::path path;
    try {
      path = NewFile(album, fileName);
      WritePicture(*texture, path);
    } catch (const std::exception& error) {
      return failed(error.what());
    }
    // Outside the try, so that an exception from the caller's callback is not reported as a failed
    // save.
    completed(true, path.string());
  });
}

void SimulatedGallery::SaveVideo(const std::string& existingPath, const std::string& album,
                                 const std::string& fileName,
                                 Callback<void(bool, const std::string&)> completed) {
  AppWide<FrameLoop>().Post(
      [this, self = Ref(this), existingPath, album, fileName, completed = std::move(completed)] {
        std::filesystem::path path;
        try {
          path = NewFile(album, fileName);
          CopyWhole(existingPath, path);
        } catch (const std::exception& error) {
          Log::Warning(Format("The gallery could not save {0}: {1}", existingPath, error.what()));
          return completed(false, "");
        }
        completed(true, path.string());
      });
}

void SimulatedShareSheet::Open(ShareRequest request) {
  AppWide<FrameLoop>().Post([this, self = Ref(this), request = std::move(request)] {
    ShareResult result = outcome;
    // Added even if every item fails, so each opened sheet has its list. The reference stays valid
    // because nothing in the loop adds another sheet.
    auto& written = sheets.emplace_back();
    for (const auto& item : request.items) {
      try {
        if (item.picture) {
          const auto path = FreePath(_folder, CheckPlainName(item.name, "picture's name"));
          WritePicture(*item.picture, path);
          written.push_back(path);
        } else {
          const std::filesystem::path source(item.path);
          const auto path = FreePath(_folder, source.filename().string());
          CopyWhole(source, path);
          written.push_back(path);
        }
      } catch (const std::exception& error) {
        Log::Warning(Format("The share sheet could not take an item: {0}", error.what()));
        // One failed item makes the whole share NotShared, yet the loop goes on: if the second of
        // two files is missing, the first is still copied and listed.
        result = ShareResult::NotShared;
      }
    }
    request.onResult(result, result == ShareResult::Shared ? receivingApp : "");
  });
}

}  // namespace miravo
