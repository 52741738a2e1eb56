/*
 * Finds Noto font files by family name and keeps what it has opened. `Family` opens both weights
 * through `OpenFace` and remembers the result, and `FindFace` asks it for one fallback family
 * after another. `SetLanguage` opens nothing itself: it changes which East Asian family later
 * lookups use, and then tells its listeners.
 */
#include "platform/widgets/text/fonts/SystemFonts.h"

namespace miravo {
namespace {

constexpr std::string_view kFolders[] = {"/usr/share/fonts/truetype/noto",
                                         "/usr/share/fonts/opentype/noto", "/system/fonts"};

struct Region {
  /// What the tag begins with, once its hyphens are gone.
  std::string_view prefix;
  std::string_view language;
  std::string_view family;
};

// Searched in order, so the longer "zhHK" stands before "zh". The empty prefix matches every tag,
// so the search in `SetLanguage` always finds a region.
constexpr Region kRegions[] = {
    {"zhHK", "zh-HK", "Noto Sans CJK HK"}, {"zh", "zh-CN", "Noto Sans CJK SC"},
    {"ja", "ja", "Noto Sans CJK JP"},      {"ko", "ko", "Noto Sans CJK KR"},
    {"", "en", "Noto Sans CJK SC"},
};

/// "Noto Serif" is in NotoSerif-Bold.ttf, and all regions of "Noto Sans CJK" in one collection.
Ref<FontFace> OpenFace(std::string_view family, std::string_view weight) {
  const size_t cjk = family.find("CJK");
  const bool isCollection = cjk != std::string_view::npos;
  // "Noto Sans CJK JP" is cut after "CJK" and leads to NotoSansCJK-Regular.ttc; the full name then
  // picks the face inside.
  std::string stem(isCollection ? family.substr(0, cjk + 3) : family);
  std::erase_if(stem, [](unsigned char letter) { return !std::isalnum(letter); });
  const std::string name = Format("{0}-{1}.{2}", stem, weight, isCollection ? "ttc" : "ttf");

  Ref<FontFace> face;
  for (const std::filesystem::path folder : kFolders) {
    std::error_code unreadable;
    // The first file that opens wins; one that fails is logged, and the next folder is tried.
    if (face || !exists(folder / name, unreadable)) continue;
    LogFailureOf([&] { face = Make<FontFace>(folder / name, family); });
  }
  return face;
}

}  // namespace

void SystemFonts::SetLanguage(std::string_view language) {
  const std::string tag = ReplaceAll(language, "-", "");
  const Region& region = *std::ranges::find_if(kRegions, [&](const Region& candidate) {
    return EqualsIgnoreCase(tag.substr(0, candidate.prefix.size()), candidate.prefix);
  });
  if (region.language == _language) return;
  _language = region.language;
  _eastAsianFamily = region.family;
  OnLanguageChanged.RaiseAndLogErrors();
}

const Ref<Font>& SystemFonts::Family(std::string_view name) {
  if (const auto known = _families.find(name); known != _families.end()) return known->second;
  const auto regular = OpenFace(name, "Regular");
  if (!regular) {
    Log::Error(
        Format("The font '{0}' is not installed (see fonts-noto-core and fonts-noto-cjk).", name));
  }
  // A family without faces is kept too, so the folders are not searched for it again.
  return _families.emplace(name, Make<Font>(regular, OpenFace(name, "Bold"))).first->second;
}

FontFace* SystemFonts::FindFace(char32_t character, FontStyle style) {
  const std::string_view families[] = {"Noto Sans", _eastAsianFamily, "Noto Sans Symbols",
                                       "Noto Sans Symbols2"};
  for (const std::string_view family : families) {
    const auto& face = Family(family)->Face(style);
    if (face && face->Has(character)) return face.Get();
  }
  return nullptr;
}

}  // namespace miravo
