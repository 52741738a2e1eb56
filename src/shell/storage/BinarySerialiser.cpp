/*
 * Packs a JSON tree together with its type name into a file, and unpacks it again under the same
 * name. The header's templates convert between records and trees; standard exceptions end here as
 * log entries, so a caller of Write is not told of a failure.
 */
#include "shell/storage/BinarySerialiser.h"

#include "platform/core/base/Log.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/io/files/PackedTree.h"

namespace miravo {

void BinarySerialiser::Write(const std::string& path, const JsonTree& tree,
                             const std::string& typeName) {
  try {
    WriteFileAtomically(path, PackTree(tree, typeName));
  } catch (const std::exception& error) {
    Log::Error("Cannot to binary format :" + typeName + "," + error.what());
  }
}

std::optional<JsonTree> BinarySerialiser::Read(const std::string& path,
                                               const std::string& typeName) {
  try {
    return UnpackTree(ReadWholeFile(path), typeName);
  } catch (const std::exception& error) {
    LogReadError(path, error);
    return std::nullopt;
  }
}

// Shared with the header's template, so a tree that does not fit the record is reported like an
// unreadable file.
void BinarySerialiser::LogReadError(const std::string& path, const std::exception& error) {
  Log::Error("Deserialize file from file path error, path : " + path + " , " + error.what());
}

}  // namespace miravo
