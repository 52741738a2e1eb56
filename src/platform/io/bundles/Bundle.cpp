/*
 * Reads and writes zip archives through libzip. A reader opens and checks the archive once, then
 * finds entries by name and inflates one in full per Read, holding the sizes that the archive
 * states against hard limits before it allocates. Writing fills a temporary archive beside the
 * target and renames it into place after libzip has closed it. Errors from libzip become
 * exceptions that carry the bundle's name, and their text is copied before the libzip object that
 * owns it goes away.
 */
#include "platform/io/bundles/Bundle.h"

#include <zip.h>

#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo {
namespace {

/// Deflate cannot shrink anything by more than about this much; an entry that claims more lies.
constexpr uint64_t kMostInflation = 1032;

/// 1980-01-01 00:00, the earliest time that an archive can hold.
constexpr uint16_t kFixedDosDate = (1 << 5) | 1;
constexpr uint16_t kFixedDosTime = 0;
/// A plain file that its owner may write and everyone may read.
constexpr uint32_t kFileAttributes = 0100644U << 16;

/// What an archive without entries consists of: its directory's end, saying there is nothing.
constexpr std::string_view kEmptyArchive("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

// Uses the error up. The text belongs to it, so it is copied before zip_error_fini releases it.
std::string Describe(zip_error_t& error) {
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

std::string DescribeCode(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  return Describe(error);
}

}  // namespace

// Lives behind a pointer so that moving a reader leaves `bytes` where it is. libzip keeps that
// address, and a short string's characters would otherwise move along with the string object.
struct BundleReader::Archive {
  std::string name;
  /// Backs a bundle in memory for as long as the archive reads it.
  std::string bytes;
  // The size of the whole bundle, an upper bound for the compressed size of an entry in it.
  uint64_t size = 0;
  zip_t* zip = nullptr;

  ~Archive() {
    // Nothing was changed, so the handle is discarded instead of closed. This body runs before the
    // members are destroyed, so `bytes` is still there for libzip.
    if (zip) zip_discard(zip);
  }

  [[noreturn]] void Fail(std::string_view what) const {
    throw BundleError(Format("'{0}' is not a bundle that can be read: {1}.", name, what));
  }
};

BundleReader::BundleReader(const std::filesystem::path& file)
    : _archive(std::make_unique<Archive>()) {
  _archive->name = file.string();
  std::error_code isMissing;
  _archive->size = std::filesystem::file_size(file, isMissing);
  if (isMissing) throw FileNotFoundError(Format("There is no bundle '{0}'.", file.string()));

  int code = 0;
  // ZIP_CHECKCONS adds consistency checks on the archive, so one that contradicts itself is
  // refused here and not at the first read.
  _archive->zip = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!_archive->zip) _archive->Fail(DescribeCode(code));
}

BundleReader::BundleReader(std::string bytes, std::string name)
    : _archive(std::make_unique<Archive>()) {
  _archive->name = std::move(name);
  _archive->bytes = std::move(bytes);
  _archive->size = _archive->bytes.size();

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_buffer_create(_archive->bytes.data(), _archive->bytes.size(), 0, &error);
  if (!source) _archive->Fail(Describe(error));
  _archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!_archive->zip) {
    // An opened archive takes the source over; after a failure it is still ours to free.
    zip_source_free(source);
    _archive->Fail(Describe(error));
  }
  zip_error_fini(&error);
}

BundleReader::BundleReader(BundleReader&&) noexcept = default;
BundleReader& BundleReader::operator=(BundleReader&&) noexcept = default;
BundleReader::~BundleReader() = default;

const std::string& BundleReader::Name() const { return _archive->name; }

std::vector<std::string> BundleReader::Entries() const {
  std::vector<std::string> names;
  const zip_int64_t count = zip_get_num_entries(_archive->zip, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* name = zip_get_name(_archive->zip, static_cast<zip_uint64_t>(index), 0);
    if (!name) _archive->Fail(zip_strerror(_archive->zip));
    std::string_view text(name);
    // A folder is an entry whose name ends in a slash: "ui/" is left out, "ui/main.json" is kept.
    if (!text.empty() && !text.ends_with('/')) names.emplace_back(text);
  }
  return names;
}

bool BundleReader::Contains(std::string_view entry) const {
  // libzip takes a C string, which ends at the first null character, so a name such as "a\0b"
  // would wrongly find "a".
  if (entry.empty() || entry.find('\0') != std::string_view::npos) return false;
  return zip_name_locate(_archive->zip, std::string(entry).c_str(), 0) >= 0;
}

std::optional<std::string> BundleReader::Read(std::string_view entry) const {
  // This also makes sure that the index found below is not negative, which its cast to unsigned
  // relies on.
  if (!Contains(entry)) return std::nullopt;
  const Archive& archive = *_archive;
  const auto index =
      static_cast<zip_uint64_t>(zip_name_locate(archive.zip, std::string(entry).c_str(), 0));

  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive.zip, index, 0, &stat) != 0) archive.Fail(zip_strerror(archive.zip));
  const auto fail = [&](std::string_view why) {
    archive.Fail(Format("entry '{0}' {1}", entry, why));
  };
  if (stat.comp_size > archive.size) fail("is larger than the whole bundle");
  // Checked before the buffer is allocated, since the stated size decides how much memory is
  // taken. The 64 gives tiny entries some slack: 2 compressed bytes may claim up to 2 * 1032 + 64
  // = 2128 bytes. The check above has already bounded the factor by the bundle's own size.
  if (stat.size > stat.comp_size * kMostInflation + 64) fail("claims to inflate too far");

  zip_file_t* file = zip_fopen_index(archive.zip, index, 0);
  if (!file) fail(zip_strerror(archive.zip));
  const Finally close([file] { zip_fclose(file); });

  std::string bytes(stat.size, '\0');
  size_t filled = 0;
  // One call may return fewer bytes than asked for, so reading goes on until the stated size is
  // reached or the data ends early.
  while (filled < bytes.size()) {
    const zip_int64_t read = zip_fread(file, bytes.data() + filled, bytes.size() - filled);
    if (read < 0) fail(zip_file_strerror(file));
    if (read == 0) fail("is shorter than its size");
    filled += static_cast<size_t>(read);
  }
  // Reading one byte more shows whether data goes on past the stated size. It also takes libzip to
  // the end of the entry, where it compares the checksum, so it is needed even when every byte has
  // arrived.
  char beyond = 0;
  const zip_int64_t more = zip_fread(file, &beyond, 1);
  if (more < 0) fail(zip_file_strerror(file));
  if (more > 0) fail("is longer than its size");
  return bytes;
}

void WriteBundle(const std::filesystem::path& file,
                 const std::map<std::string, std::string>& entries) {
  const auto fail = [&](std::string_view why) {
    throw IoError(Format("Cannot write the bundle '{0}': {1}.", file.string(), why));
  };
  // libzip leaves no file behind when it closes an archive without entries, so this case writes
  // the fixed bytes itself.
  if (entries.empty()) return WriteFileAtomically(file, kEmptyArchive);

  // The archive goes to a temporary file of our own, so that a failure leaves the old bundle.
  const std::filesystem::path temporary = file.string() + ".writing";
  int code = 0;
  // ZIP_TRUNCATE ignores whatever an interrupted run left under the temporary name.
  zip_t* zip = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) fail(DescribeCode(code));
  bool isClosed = false;
  // Runs on every way out. A failed zip_close leaves the handle with us, so it still has to be
  // discarded; after a successful rename the removal finds nothing, and its error is ignored.
  const Finally discard([&] {
    if (!isClosed) zip_discard(zip);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
  });

  for (const auto& [name, bytes] : entries) {
    if (name.empty() || name.find('\0') != std::string::npos) fail("an entry has no usable name");
    // The source only points at the bytes, which libzip reads in zip_close, so `entries` has to
    // stay unchanged until then.
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    if (!source) fail(zip_strerror(zip));
    const zip_int64_t added = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
      // The archive owns the source only once it has been added.
      zip_source_free(source);
      fail(zip_strerror(zip));
    }
    const auto index = static_cast<zip_uint64_t>(added);
    if (zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_dostime(zip, index, kFixedDosTime, kFixedDosDate, 0) != 0 ||
        zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, kFileAttributes) != 0) {
      fail(zip_strerror(zip));
    }
  }
  // Compression and writing happen here, so a full disk shows up at this call and not in the loop.
  if (zip_close(zip) != 0) fail(zip_strerror(zip));
  isClosed = true;

  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) fail(error.message());
}

}  // namespace miravo
