/*
 * Maps a language to a reference into the link record itself, so nothing is copied and the result
 * lives only as long as the record.
 */
#include "content/config/AppConfigModels.h"

namespace miravo {

const std::optional<std::string>& ExtraLinkPathJsonModel::GetLocalizedPath(
    Language language) const {
  switch (language) {
    case Language::zhHK:
      return zhHK;
    case Language::zhCN:
      return zhCN;
    case Language::ja:
      return ja;
    case Language::ko:
      return ko;
    default:
      return enUS;
  }
}

}  // namespace miravo
