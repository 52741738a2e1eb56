#include <fmt/format.h>

#include <map>
#include <optional>
#include <vector>

#include "support/Figures.h"

namespace miravo {
namespace {

std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

class FigureReporter : public benchmark::ConsoleReporter {
 public:
  FigureReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") ConsoleReporter::ReportRuns({run});
        continue;
      }
      if (run.repetitions == 1 || run.error_occurred) ConsoleReporter::ReportRuns({run});
      if (!run.error_occurred) Record(run);
    }
  }

  void PrintFigures() const {
    fmt::print("\n{:<64} {:>9} {:>9}\n", "Figure", "Measured", "At most");
    for (const Figure& figure : Figures()) {
      const auto value = Measure(figure);
      if (!value) continue;
      const auto* unit = figure.baseline.empty() ? " " : "x";
      fmt::print("{:<64} {:>8.3g}{} {:>8.3g}{}  {}\n", figure.title, *value, unit, figure.atMost,
                 unit, *value <= figure.atMost ? "met" : "MISSED");
    }
  }

 private:
  struct Result {
    double seconds = HUGE_VAL;
    std::map<std::string, double> counters;
  };

  void Record(const Run& run) {
    Result& result = _results[run.run_name.function_name];
    result.seconds = std::min(result.seconds, run.real_accumulated_time / run.iterations);
    for (const auto& [name, counter] : run.counters) {
      result.counters[name] = std::max(result.counters[name], counter.value);
    }
  }

  /// None when a filter left one of its benchmarks out.
  std::optional<double> Measure(const Figure& figure) const {
    if (!_results.contains(figure.benchmark)) return std::nullopt;
    const Result& result = _results.at(figure.benchmark);
    if (figure.baseline.empty()) return result.counters.at(figure.counter);
    if (!_results.contains(figure.baseline)) return std::nullopt;
    return result.seconds / _results.at(figure.baseline).seconds;
  }

  std::map<std::string, Result> _results;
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
  for (std::string& option : defaults) arguments.insert(arguments.begin() + 1, option.data());

  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

  miravo::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintFigures();
}
