#pragma once

#include <string>

namespace miravo {

class MD5Calculator {
 public:
  /// 32 lower-case hexadecimal digits. Throws `IoError` "md5file() fail, error:" and the reason.
  static std::string CalculateMd5ForFile(const std::string& filePath);
};

}  // namespace miravo
