#pragma once
// A console reporter that keeps each benchmark's real time per iteration (the median when the run
// has repetitions), so that a benchmark can print its loads as ratios to the bare C-API load of the
// same rows measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

class Riepilogo : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.iterations == 0) continue;
      const std::string nome = r.run_name.str();
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name == "median") mediane_[nome] = r.GetAdjustedRealTime();
      } else if (!mediane_.count(nome)) {
        tempi_[nome] = r.GetAdjustedRealTime();
      }
    }
  }
  // Milliseconds per iteration (benchmarks report in ms), 0 when the benchmark did not run.
  double ms(const std::string& nome) const {
    if (auto m = mediane_.find(nome); m != mediane_.end()) return m->second;
    auto t = tempi_.find(nome);
    return t == tempi_.end() ? 0 : t->second;
  }
  // "<what>: <a> ms, <b> ms, ratio a/b" when both ran.
  void rapporto(const char* cosa, const std::string& a, const std::string& b) const {
    const double ta = ms(a), tb = ms(b);
    if (ta > 0 && tb > 0) std::printf("%-58s %9.1f ms / %9.1f ms = %5.2f\n", cosa, ta, tb, ta / tb);
  }

 private:
  std::map<std::string, double> tempi_, mediane_;
};

}  // namespace bench
