// Hands arbitrary text to the readers of the downloaded configuration: the bookshelf, whose
// storybooks' settings are then merged step by step, and each configuration file's model,
// localisation files included. The first byte chooses the reader. Each reads or refuses with a
// `JsonError`; a merge step that cannot apply refuses with an `ArgumentError`.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/config/BookShelfConfig.h"
#include "content/config/ConfigSchema.h"
#include "platform/core/json/Json.h"
#include "platform/core/loop/Application.h"

namespace {

void ReadBookShelf(std::string_view text) {
  const auto bookShelf = miravo::FromJson<miravo::BookShelfConfig>(text, {.source = "fuzzed"});
  if (!bookShelf.Storybooks) return;
  for (const auto& [id, storybook] : *bookShelf.Storybooks) {
    try {
      (void)miravo::StoryBookConfigRetriever::GetStorybookSetting(bookShelf, id);
    } catch (const miravo::ArgumentError&) {
      // A step with no data, or no base to lay it over.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static miravo::Application application([](miravo::LogLevel, std::string_view) {});
  if (size == 0) return 0;
  const auto& schema = miravo::ConfigSchema::SchemaLib();
  const size_t reader = data[0] % (schema.size() + 1);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    if (reader == schema.size()) {
      ReadBookShelf(text);
    } else {
      (void)schema[reader].type.parse(text, "fuzzed");
    }
  } catch (const miravo::JsonError&) {
    // Refused, as a damaged download is.
  }
  return 0;
}
