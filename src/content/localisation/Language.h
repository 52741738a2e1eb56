#pragma once

namespace miravo {

/// The visitor's language. The names are used as they stand in file and resource names.
enum class Language { NONE, enUS, zhHK, zhCN, ja, ko };

}  // namespace miravo
