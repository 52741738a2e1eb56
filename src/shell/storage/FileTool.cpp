/*
 * Passes the bytes to WriteFileAtomically; its errors reach the caller.
 */
#include "shell/storage/FileTool.h"

#include "platform/io/files/AtomicFile.h"

namespace miravo {

void FileTool::CreateFile(const std::string& filePath, std::string_view bytes) {
  WriteFileAtomically(filePath, bytes);
}

}  // namespace miravo
