/*
 * Splits a script into steps of a verb and its arguments, each with its place for error messages;
 * whether a verb exists is not checked here.
 */
#include "player/tour/Tour.h"

#include <fstream>
#include <sstream>

#include "platform/core/base/Format.h"
#include "platform/core/base/Strings.h"

namespace miravo {
namespace {

std::string TakeQuoted(std::string_view& line, const std::string& place) {
  std::string word;
  for (size_t at = 1; at < line.size(); ++at) {
    if (line[at] == '"') {
      line.remove_prefix(at + 1);
      return word;
    }
    // Skips the backslash and keeps what follows: "a\"b" gives a"b.
    if (line[at] == '\\' && at + 1 < line.size()) ++at;
    word += line[at];
  }
  throw TourError(place + "\n  The quote is not closed.");
}

std::string TakeWord(std::string_view& line, const std::string& place) {
  if (line.front() == '"') return TakeQuoted(line, place);
  // Only the first character decides, so a quote or "#" inside a bare word stays part of it, as
  // does a "#" after JSON.
  const auto word = line.front() == '{' ? line : line.substr(0, line.find_first_of(" \t"));
  line.remove_prefix(word.size());
  return std::string(word);
}

}  // namespace

Tour Tour::Parse(std::string_view text, std::string_view name) {
  Tour tour;
  int number = 0;
  for (std::string_view line : Split(text, '\n')) {
    line = Trim(line);
    // Blank and comment lines count too, and the text is taken before the loop below consumes the
    // line.
    const std::string place = Format("{0}:{1}: {2}", name, ++number, line);
    std::vector<std::string> words;
    for (; !line.empty() && line.front() != '#'; line = Trim(line)) {
      words.push_back(TakeWord(line, place));
    }
    if (!words.empty()) tour.steps.push_back({place, words[0], {words.begin() + 1, words.end()}});
  }
  return tour;
}

Tour Tour::Read(const std::filesystem::path& file) {
  const std::ifstream stream(file);
  if (!stream) throw IoError(Format("Cannot read '{0}'.", file.string()));
  // An empty file gives a tour without steps.
  return Parse((std::ostringstream() << stream.rdbuf()).str(), file.string());
}

}  // namespace miravo
