#pragma once

#include <string>
#include <vector>

#include "platform/core/tasks/Callback.h"

namespace miravo {

class Texture;

enum class ShareResult {
  /// The sheet could not tell what the visitor did.
  Unknown,
  Shared,
  NotShared,
};

/// What one share sheet offers, and who hears how it ended.
struct ShareRequest {
  struct Item {
    /// An existing file; empty for a picture.
    std::string path;
    /// A picture that is written as a file named `name`, encoded as its extension says.
    Ref<Texture> picture;
    std::string name;
  };

  std::vector<Item> items;
  /// Hears the outcome and the app that received the items, which may be empty. Optional.
  Callback<void(ShareResult, const std::string&)> onResult;

  ShareRequest& AddFile(std::string path) {
    items.push_back({.path = std::move(path)});
    return *this;
  }
  ShareRequest& AddPicture(Ref<Texture> picture, std::string name) {
    items.push_back({.picture = std::move(picture), .name = std::move(name)});
    return *this;
  }
};

/// The system's share sheet.
class IShareSheet {
 public:
  virtual ~IShareSheet() = default;

  /// Opens the sheet. The result, if asked for, comes on the main thread when it closes.
  virtual void Open(ShareRequest request) = 0;
};

}  // namespace miravo
