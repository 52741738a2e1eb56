#pragma once

#include <string>

namespace miravo {

/// The app's version: the segment after the content server's address, and the first folder of the
/// configuration and localisation files in storage. The project holds one.
struct AppVersionModel {
  std::string Version;
};

}  // namespace miravo
