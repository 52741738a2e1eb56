/*
 * Runs the benchmarks and ends the report with a table of the registered figures, each set against
 * its target. Figures register themselves during static initialisation, before main starts. While
 * the benchmarks run, the reporter keeps the best time and the largest counters of each one. The
 * table is printed only after all runs, since a figure may need the results of two benchmarks.
 */
#include <fmt/format.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/Figures.h"

namespace miravo {
namespace {

// A local static is built on first use. The figures are registered from globals in several source
// files, whose order of initialisation is not fixed, so a global vector might not exist yet.
std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

class FigureReporter : public benchmark::ConsoleReporter {
 public:
  FigureReporter() : ConsoleReporter(OO_None) {}

  // Of repeated runs only the median is printed, while the single runs are recorded for the
  // figures. A lone repetition has no median, so it is printed itself, as is a run that failed.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") ConsoleReporter::ReportRuns({run});
        continue;
      }
      if (run.repetitions == 1 || run.error_occurred) ConsoleReporter::ReportRuns({run});
      if (run.error_occurred) {
        _failed.insert(run.run_name.function_name);
      } else {
        Record(run);
      }
    }
  }

  /// Every figure beside its baseline and its target, and whether it holds. A figure whose
  /// benchmark failed reads "not measured"; one that a filter left out is not shown.
  void PrintFigures() const {
    fmt::print("\n{:<64} {:>9} {:>9}  {:<6}  {}\n", "Figure", "Measured", "At most", "",
               "Baseline");
    int met = 0;
    int shown = 0;
    for (const Figure& figure : Figures()) {
      const bool hasFailed =
          _failed.contains(figure.benchmark) || _failed.contains(figure.baseline);
      const auto value = Measure(figure);
      // No value and no failure means there is nothing to show. A counter name that no run has set
      // ends here too, and its figure is missing from the total as well.
      if (!value && !hasFailed) continue;
      ++shown;
      // Ratios get an "x"; counters get a space of the same width, which keeps the columns
      // aligned.
      const auto* unit = figure.baseline.empty() ? " " : "x";
      if (!value) {
        fmt::print("{:<64} {:>9} {:>8.3g}{}  {:<6}\n", figure.title, "-", figure.atMost, unit,
                   "NOT MEASURED");
        continue;
      }
      // A value equal to the target still meets it, which is how a target of 0 can be met.
      const bool isMet = *value <= figure.atMost;
      met += isMet;
      fmt::print("{:<64} {:>8.3g}{} {:>8.3g}{}  {:<6}  {}\n", figure.title, *value, unit,
                 figure.atMost, unit, isMet ? "met" : "MISSED", Baseline(figure));
    }
    fmt::print("\n{} of {} figures met.\n", met, shown);
  }

 private:
  struct Result {
    // Infinity at the start lets the first run's time win the minimum.
    double seconds = HUGE_VAL;
    std::map<std::string, double> counters;
  };

  void Record(const Run& run) {
    Result& result = _results[run.run_name.function_name];
    // The library gives the time of all iterations together: 0.2 s over 1,000 iterations is 200 us
    // each.
    result.seconds = std::min(result.seconds, run.real_accumulated_time / run.iterations);
    for (const auto& [name, counter] : run.counters) {
      // A new name starts at 0. Readings of 0, 0 and 3 leave 3, so one bad repetition is enough to
      // miss a target of 0.
      result.counters[name] = std::max(result.counters[name], counter.value);
    }
  }

  /// None when a filter left one of its benchmarks out, or one of them failed.
  std::optional<double> Measure(const Figure& figure) const {
    if (!_results.contains(figure.benchmark)) return std::nullopt;
    const Result& result = _results.at(figure.benchmark);
    if (figure.baseline.empty()) {
      const auto counter = result.counters.find(figure.counter);
      if (counter == result.counters.end()) return std::nullopt;
      return counter->second;
    }
    if (!_results.contains(figure.baseline)) return std::nullopt;
    return result.seconds / _results.at(figure.baseline).seconds;
  }

  /// What a ratio is of: the two times, each the quickest of its repetitions in this run.
  std::string Baseline(const Figure& figure) const {
    if (figure.baseline.empty()) {
      std::string text;
      for (const std::string& beside : SplitOn(figure.beside, ',')) {
        // "OneAllocation:allocations" splits into benchmark and counter and reads "allocations of
        // OneAllocation: 1" for a value of 1. Without a colon the whole piece is a counter of the
        // figure's own benchmark.
        const auto colon = beside.find(':');
        const std::string benchmark =
            colon == std::string::npos ? figure.benchmark : beside.substr(0, colon);
        const std::string counter = colon == std::string::npos ? beside : beside.substr(colon + 1);
        const auto result = _results.find(benchmark);
        const bool isMeasured =
            result != _results.end() && result->second.counters.contains(counter);
        text += fmt::format("{}{} of {}: ", text.empty() ? "" : "; ", counter, benchmark);
        text += isMeasured ? fmt::format("{:.3g}", result->second.counters.at(counter))
                           : std::string("not measured");
      }
      return text;
    }
    // Both lookups would throw for an absent benchmark. This is called only once Measure has given
    // a value, which proves that both are there.
    return fmt::format("{} over {} of {}", Duration(_results.at(figure.benchmark).seconds),
                       Duration(_results.at(figure.baseline).seconds), figure.baseline);
  }

  static std::vector<std::string> SplitOn(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    // "a,b" gives "a" and "b". Empty text gives no pieces, a separator at the end adds no empty
    // one, and spaces are kept.
    for (size_t at = 0; at < text.size();) {
      const size_t end = std::min(text.find(separator, at), text.size());
      pieces.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return pieces;
  }

  static std::string Duration(double seconds) {
    constexpr std::pair<double, const char*> kUnits[] = {{1, "s"}, {1e-3, "ms"}, {1e-6, "us"}};
    // Goes from the largest unit down and takes the first that fits: 0.0025 s reads "2.5 ms", and
    // 4e-8 s falls through to "40 ns".
    for (const auto& [scale, name] : kUnits) {
      if (seconds >= scale) return fmt::format("{:.3g} {}", seconds / scale, name);
    }
    return fmt::format("{:.3g} ns", seconds / 1e-9);
  }

  // Keyed by the function's name without its arguments, so runs that differ only in arguments
  // would share one entry.
  std::map<std::string, Result> _results;
  std::set<std::string> _failed;
};

}  // namespace

RegisterFigure::RegisterFigure(Figure figure) { Figures().push_back(std::move(figure)); }

}  // namespace miravo

int main(int argc, char** argv) {
  // Interleaved repetitions let a benchmark and its baseline meet the same disturbances. Options
  // that are given come later, and so win.
  std::string defaults[] = {"--benchmark_repetitions=5", "--benchmark_min_time=0.2",
                            "--benchmark_enable_random_interleaving=true"};
  std::vector<char*> arguments(argv, argv + argc);
  // Each default goes in right after the program's name, ahead of what the user typed. The vector
  // holds pointers into the strings, so they must outlive the parsing.
  for (std::string& option : defaults) arguments.insert(arguments.begin() + 1, option.data());

  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  // Initialize takes out the options it knows and lowers the count, so whatever is left is an
  // unknown option and ends the program.
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

  miravo::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintFigures();
}
