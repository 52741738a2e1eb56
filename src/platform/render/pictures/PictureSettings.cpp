/*
 * Reads a picture's side file, if its library has one, and otherwise leaves the defaults.
 */
#include "platform/render/pictures/PictureSettings.h"

namespace miravo {

PictureSettings PictureSettings::Of(const AssetFile& picture) {
  PictureSettings settings;
  const std::string path = picture.path + ".json";
  if (auto bytes = picture.library.ReadFile(path)) {
    // The fields are tied to members of `settings`, so reading them below fills in the result
    // directly.
    FieldList fields;
    fields("filter", settings.sampling.filter);
    fields("wrap", settings.sampling.wrap);
    fields("rect", settings.layout.rect);
    fields("border", settings.layout.border);
    fields("pivot", settings.layout.pivot);
    fields("pixelsPerUnit", settings.layout.pixelsPerUnit);
    AssetFile{path, std::move(*bytes), picture.library}.ReadFields(fields);
  }
  return settings;
}

}  // namespace miravo
