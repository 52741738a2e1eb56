#pragma once

#include <cstdint>

#include "content/localisation/Language.h"

namespace miravo {

/// The app languages that need a bundle, as a bit set.
enum class LocalisationFlag : int32_t {
  enUS = 2,
  ja = 4,
  ko = 8,
  zhCN = 16,
  zhHK = 32,
  ALL = 62,
};

struct BitwiseLocalisationHelper {
  /// A language's bit; `enUS` stands for every language without a bit of its own.
  static LocalisationFlag LanguageToLocalisationFlag(Language language);
  static LocalisationFlag CastIntToLocalisationFlag(int32_t flag);
  static bool IsLanguageInLocalisationFlag(int32_t flag, Language language);
};

}  // namespace miravo
