#pragma once

// The console reporter of every in-process benchmark program, which also
// keeps each benchmark's wall time per iteration and, once all have run,
// prints one line per pair it was given:
//   ratio <what>: <value> (<x> ms vs <y> ms)
// With --benchmark_report_aggregates_only only the statistics arrive; the
// mean is used then.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace almanox::bench {

struct Ratio {
  const char* what;
  const char* over;   // the benchmark timed
  const char* under;  // its baseline
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Ratio> ratios)
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None),
        ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      Total& total = totals_[run.run_name.function_name];
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        total.seconds += run.real_accumulated_time;
        total.iterations += static_cast<double>(run.iterations);
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean") {
        total.mean = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n");
    for (const Ratio& ratio : ratios_) print(ratio);
    std::fflush(stdout);
  }

 private:
  struct Total {
    double seconds = 0;
    double iterations = 0;
    double mean = 0;  // seconds per iteration, from the "mean" statistic

    double perIteration() const { return iterations > 0 ? seconds / iterations : mean; }
  };

  void print(const Ratio& ratio) const {
    auto a = totals_.find(ratio.over);
    auto b = totals_.find(ratio.under);
    if (a == totals_.end() || b == totals_.end()) return;
    double top = a->second.perIteration();
    double bottom = b->second.perIteration();
    if (top <= 0 || bottom <= 0) return;
    std::printf("ratio %s: %.2f (%.3f ms vs %.3f ms)\n", ratio.what, top / bottom, top * 1e3,
                bottom * 1e3);
  }

  std::vector<Ratio> ratios_;
  std::map<std::string, Total> totals_;
};

// Runs the benchmarks the command line selects and reports them so.
inline int runWithRatios(int& argc, char** argv, std::vector<Ratio> ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace almanox::bench
