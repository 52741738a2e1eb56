/*
 * Stores a dataset as two halves, an XML description and a little-endian binary file, and reads
 * the pair back only when they agree. WriteDataset encodes the targets first, since the
 * description carries the length and MD5 digest of those bytes. ReadDataset goes the other way:
 * the description gives the data file's name, ParseDataset checks length and digest, and only then
 * does DecodeDatasetData walk the bytes with a Reader. The binary layout has no field tags, so
 * EncodeDatasetData and ReadTarget must keep the same fields in the same order and widths.
 */
#include "platform/tracking/dataset/Dataset.h"

#include <pugixml.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/base/Digests.h"
#include "platform/core/base/Format.h"

// Reader and Writer copy values as raw memory and swap no bytes, so the machine's own order is the
// file's.
static_assert(std::endian::native == std::endian::little, "Datasets are stored little-endian.");

namespace miravo::tracking {
namespace {

constexpr std::string_view kMagic = "MIRAVODS";
// Goes into both the binary header and the description's `version`; each half is refused unless it
// holds exactly this value.
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxName = 256;
constexpr uint32_t kMaxDescriptorBytes = 512;
// Five floats, two 32-bit integers and the three floats of the point, as ReadTarget takes them one
// by one.
constexpr size_t kFeatureBytes = 10 * 4;
/// A target with an empty name, no features and no picture.
constexpr size_t kLeastTargetBytes = 4 + 1 + 12 + 8 + 4 + 4 + 8;

/// The kinds as the binary file stores them, by code: the codes of files written before there were
/// more than two kinds stay what they were.
constexpr TargetKind kStoredKinds[] = {TargetKind::Image, TargetKind::Area, TargetKind::Model,
                                       TargetKind::Multi};

// The code is the position in kStoredKinds, not the enum's value: Image is 2 in the enum but is
// stored as 0, Model the reverse. New kinds therefore go at the end of the table.
uint8_t StoredKind(TargetKind kind) {
  const auto* const at = std::ranges::find(kStoredKinds, kind);
  if (at == std::end(kStoredKinds)) {
    throw ArgumentError(miravo::Format("{0} is not a kind of target.", static_cast<int>(kind)));
  }
  return static_cast<uint8_t>(at - std::begin(kStoredKinds));
}

/// Takes values off the front of the binary file, never past its end.
class Reader {
 public:
  Reader(std::string_view data, std::string_view name) : _data(data), _name(name) {}

  template <typename T>
  T Take() {
    T value;
    // Bytes moves `_at` on before the value is looked at, so a failure for a non-finite number
    // reports the byte just after it.
    const std::string_view bytes = Bytes(sizeof(T));
    // Copied rather than cast, because values lie unaligned: names of any length and the one-byte
    // kind come before them.
    std::memcpy(&value, bytes.data(), bytes.size());
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) Fail("holds a number that is not finite");
    }
    return value;
  }

  std::string_view Bytes(size_t count) {
    // Written as a subtraction so that a huge count cannot wrap round; `_at` never exceeds the
    // size, so the difference cannot either.
    if (count > _data.size() - _at) Fail("is cut short");
    // The result points into the caller's data and lasts only as long as that does.
    const std::string_view bytes = _data.substr(_at, count);
    _at += count;
    return bytes;
  }

  /// A count of items of `itemBytes` each, which must fit in what is left.
  size_t Count(size_t itemBytes, size_t most = SIZE_MAX) {
    const auto count = Take<uint32_t>();
    // Dividing avoids the overflow that count times size could give. With 400 bytes left and items
    // of 40, a count of 10 passes and 11 fails. An `itemBytes` of 0 leaves only `most` as the
    // limit.
    if (count > most || (itemBytes != 0 && count > (_data.size() - _at) / itemBytes)) {
      Fail("gives a count larger than what follows");
    }
    return count;
  }

  bool AtEnd() const { return _at == _data.size(); }

  [[noreturn]] void Fail(std::string_view what) const {
    throw DatasetError(miravo::Format("{0}: the data {1} (at byte {2}).", _name, what, _at));
  }

 private:
  std::string_view _data;
  std::string_view _name;
  size_t _at = 0;
};

class Writer {
 public:
  template <typename T>
  void Put(T value) {
    // The width in the file is that of T, so callers cast sizes and enum codes to the exact type
    // that Reader takes.
    _bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
  }
  void PutBytes(const void* data, size_t count) {
    _bytes.append(static_cast<const char*>(data), count);
  }
  // Moves the buffer out, so this is the last call on a writer.
  std::string Take() { return std::move(_bytes); }

 private:
  std::string _bytes;
};

DatasetTarget ReadTarget(Reader& reader) {
  DatasetTarget target;
  const size_t nameLength = reader.Count(1, kMaxName);
  target.name = reader.Bytes(nameLength);
  const auto kind = reader.Take<uint8_t>();
  if (kind >= std::size(kStoredKinds)) reader.Fail("names an unknown kind of target");
  target.kind = kStoredKinds[kind];
  for (int axis = 0; axis < 3; ++axis) target.size[axis] = reader.Take<float>();
  // The author's size, apart from the stored picture's further down. Zero is accepted here, as for
  // a target without a picture.
  target.pictureWidth = reader.Take<int32_t>();
  target.pictureHeight = reader.Take<int32_t>();
  if (target.pictureWidth < 0 || target.pictureHeight < 0 ||
      target.pictureWidth > CameraImage::kMaxSide || target.pictureHeight > CameraImage::kMaxSide) {
    reader.Fail("gives a picture size out of range");
  }

  // Count has already held the number against the bytes left, so a corrupt one fails before it can
  // ask for a huge allocation.
  target.features.resize(reader.Count(kFeatureBytes));
  for (Feature& feature : target.features) {
    feature.x = reader.Take<float>();
    feature.y = reader.Take<float>();
    feature.size = reader.Take<float>();
    feature.angle = reader.Take<float>();
    feature.response = reader.Take<float>();
    feature.octave = reader.Take<int32_t>();
    feature.group = reader.Take<int32_t>();
    for (int axis = 0; axis < 3; ++axis) feature.point[axis] = reader.Take<float>();
  }
  target.descriptorBytes = static_cast<int>(reader.Count(0, kMaxDescriptorBytes));
  // The block has no length of its own: 3 features with 32-byte descriptors take 96 bytes, in the
  // features' order.
  const std::string_view descriptors =
      reader.Bytes(target.features.size() * static_cast<size_t>(target.descriptorBytes));
  target.descriptors.assign(descriptors.begin(), descriptors.end());

  const auto width = reader.Take<int32_t>();
  const auto height = reader.Take<int32_t>();
  // Zero by zero means that no picture follows; a single zero is an error, caught by the check for
  // less than 1.
  if (width != 0 || height != 0) {
    if (width < 1 || height < 1 || width > CameraImage::kMaxSide ||
        height > CameraImage::kMaxSide) {
      reader.Fail("gives a picture size out of range");
    }
    // One grey byte per pixel with no padding between rows, so 640 by 480 takes 307200 bytes.
    const std::string_view pixels = reader.Bytes(static_cast<size_t>(width) * height);
    target.picture =
        CameraImage(std::span(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size()),
                    width, height, ImagePixelFormat::Grayscale);
  }
  return target;
}

}  // namespace

const DatasetTarget* Dataset::Find(std::string_view name) const {
  // Names are not checked for being unique; the first match wins. The pointer goes into `targets`
  // and is invalid once that vector reallocates.
  for (const DatasetTarget& target : targets) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

std::string EncodeDatasetData(const Dataset& dataset) {
  Writer writer;
  writer.PutBytes(kMagic.data(), kMagic.size());
  writer.Put(kVersion);
  writer.Put(static_cast<uint32_t>(dataset.targets.size()));
  for (const DatasetTarget& target : dataset.targets) {
    writer.Put(static_cast<uint32_t>(target.name.size()));
    writer.PutBytes(target.name.data(), target.name.size());
    writer.Put(StoredKind(target.kind));
    for (int axis = 0; axis < 3; ++axis) writer.Put(target.size[axis]);
    writer.Put(static_cast<int32_t>(target.pictureWidth));
    writer.Put(static_cast<int32_t>(target.pictureHeight));
    writer.Put(static_cast<uint32_t>(target.features.size()));
    for (const Feature& feature : target.features) {
      for (const float value :
           {feature.x, feature.y, feature.size, feature.angle, feature.response}) {
        writer.Put(value);
      }
      writer.Put(feature.octave);
      writer.Put(feature.group);
      for (int axis = 0; axis < 3; ++axis) writer.Put(feature.point[axis]);
    }
    writer.Put(static_cast<uint32_t>(target.descriptorBytes));
    // No length is written before these bytes. ReadTarget works it out as features times
    // `descriptorBytes`, so the vector must hold exactly that many, or everything after it is read
    // from the wrong place.
    writer.PutBytes(target.descriptors.data(), target.descriptors.size());
    // The file has no field for a pixel format, and ReadTarget takes the bytes as grey, so other
    // formats are converted first.
    const CameraImage picture = target.picture.IsEmpty()
                                    ? CameraImage()
                                    : target.picture.ConvertedTo(ImagePixelFormat::Grayscale);
    writer.Put(static_cast<int32_t>(picture.Width()));
    writer.Put(static_cast<int32_t>(picture.Height()));
    writer.PutBytes(picture.Bytes().data(), picture.Bytes().size());
  }
  return writer.Take();
}

Dataset DecodeDatasetData(std::string_view data, std::string_view name) {
  Reader reader(data, name);
  // Data shorter than the magic fails inside Bytes as cut short, before this comparison.
  if (reader.Bytes(kMagic.size()) != kMagic) reader.Fail("is not a dataset's");
  if (reader.Take<uint32_t>() != kVersion) reader.Fail("is of another version");
  Dataset dataset;
  // Every target takes at least 41 bytes, so with 100 bytes left a count above 2 is refused before
  // anything is allocated.
  dataset.targets.resize(reader.Count(kLeastTargetBytes));
  for (DatasetTarget& target : dataset.targets) target = ReadTarget(reader);
  if (!reader.AtEnd()) reader.Fail("goes on after its last target");
  return dataset;
}

std::string DescribeDataset(const Dataset& dataset, std::string_view dataFile,
                            std::string_view data) {
  pugi::xml_document document;
  auto root = document.append_child("dataset");
  root.append_attribute("version") = kVersion;
  auto file = root.append_child("data");
  // The temporary string gives the terminating null that a view lacks; pugixml copies the value,
  // so it may die at the end of the line.
  file.append_attribute("file") = std::string(dataFile).c_str();
  file.append_attribute("bytes") = static_cast<unsigned long long>(data.size());
  file.append_attribute("md5") = Md5Hex(data).c_str();
  for (const DatasetTarget& target : dataset.targets) {
    auto node = root.append_child("target");
    node.append_attribute("name") = target.name.c_str();
    node.append_attribute("kind") = std::string(TargetKindName(target.kind)).c_str();
    // The extent is for people and tools that read the description: ParseDataset compares only
    // names and kinds, and the sizes it returns come from the data.
    node.append_attribute("width") = target.size.x;
    node.append_attribute("height") = target.size.y;
    node.append_attribute("depth") = target.size.z;
  }
  std::ostringstream text;
  document.save(text, "  ");
  return text.str();
}

Dataset ParseDataset(std::string_view description, std::string_view data, std::string_view dataFile,
                     std::string_view name) {
  // Always throws, so the code after each call can rely on the condition that was checked.
  const auto fail = [&](std::string_view what) {
    throw DatasetError(miravo::Format("{0}: {1}", name, what));
  };
  pugi::xml_document document;
  const auto parsed = document.load_buffer(description.data(), description.size());
  if (!parsed) fail(miravo::Format("the description is not XML ({0}).", parsed.description()));
  const auto root = document.child("dataset");
  // pugixml gives null handles for what is absent, and these read as 0 or as empty text, so a
  // missing `version` fails here like a wrong one.
  if (!root || root.attribute("version").as_uint() != kVersion) {
    fail("the description is not a dataset of version 1.");
  }
  const auto file = root.child("data");
  if (file.attribute("file").value() != dataFile) {
    fail(miravo::Format("the description names the data file '{0}', not '{1}'.",
                        file.attribute("file").value(), dataFile));
  }
  // The length comes first, so data of the wrong size is refused without being hashed. The digest
  // is compared as text and must be spelled as Md5Hex spells it.
  if (file.attribute("bytes").as_ullong() != data.size() ||
      file.attribute("md5").value() != Md5Hex(data)) {
    fail(miravo::Format("the data file '{0}' does not match the description's length and digest.",
                        dataFile));
  }

  Dataset dataset = DecodeDatasetData(data, miravo::Format("{0} ({1})", name, dataFile));
  size_t index = 0;
  for (const auto node : root.children("target")) {
    // Both halves must list the targets in the same order: A, B against B, A fails at the first.
    // The bound is tested first, so a surplus target in the description never indexes past the
    // end.
    if (index >= dataset.targets.size() ||
        node.attribute("name").value() != dataset.targets[index].name ||
        node.attribute("kind").value() != TargetKindName(dataset.targets[index].kind)) {
      fail(miravo::Format("the description's target '{0}' is not the data's.",
                          node.attribute("name").value()));
    }
    ++index;
  }
  if (index != dataset.targets.size()) fail("the description lists fewer targets than the data.");
  return dataset;
}

namespace {

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw DatasetError(miravo::Format("{0}: cannot be opened.", file.string()));
  std::ostringstream bytes;
  // An empty file sets the fail bit on `bytes`, not on `stream`, so it comes back as an empty
  // string and the parser refuses it later.
  bytes << stream.rdbuf();
  if (stream.bad()) throw DatasetError(miravo::Format("{0}: cannot be read.", file.string()));
  return std::move(bytes).str();
}

void WriteWhole(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the one check after it covers a failed open, write
  // or flush.
  stream.close();
  if (!stream) throw IoError(miravo::Format("Cannot write '{0}'.", file.string()));
}

}  // namespace

Dataset ReadDataset(const std::filesystem::path& description) {
  const std::string text = ReadWhole(description);
  pugi::xml_document document;
  // The data file's name comes from the description, but only as a name beside it.
  if (!document.load_buffer(text.data(), text.size())) {
    // The empty data and name are never looked at, since ParseDataset fails on the same text
    // first.
    return ParseDataset(text, {}, {}, description.string());  // says why it is not XML
  }
  const std::string dataFile = document.child("dataset").child("data").attribute("file").value();
  const std::filesystem::path dataName = std::filesystem::path(dataFile).filename();
  // `filename()` drops any folders, so "../a.dat" becomes "a.dat", differs from what was given and
  // is refused. "." and ".." come through it unchanged and need their own tests.
  if (dataFile.empty() || dataName.string() != dataFile || dataFile == "." || dataFile == "..") {
    throw DatasetError(
        miravo::Format("{0}: the description names no data file beside it.", description.string()));
  }
  const std::filesystem::path dataPath = description.parent_path() / dataName;
  return ParseDataset(text, ReadWhole(dataPath), dataFile, description.string());
}

void WriteDataset(const Dataset& dataset, const std::filesystem::path& description) {
  // Encoded before any file is opened, so a target of unknown kind throws with the old files
  // untouched.
  const std::string data = EncodeDatasetData(dataset);
  // Only the last extension is replaced: "hall.v2.xml" gives "hall.v2.dat".
  const std::filesystem::path dataPath =
      std::filesystem::path(description).replace_extension(".dat");
  // If writing stops between the two files, an older description is left beside the new data;
  // where the data changed, its length or digest no longer matches and ReadDataset refuses the
  // pair.
  WriteWhole(dataPath, data);
  WriteWhole(description, DescribeDataset(dataset, dataPath.filename().string(), data));
}

}  // namespace miravo::tracking
