#pragma once
// Each repetition's wall time per iteration, kept for the medians and goals printed after the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kalvo {

class Sammler : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::vector<double>> zeiten;  // by run name, in the table's time unit
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        zeiten[r.run_name.str()].push_back(r.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
  }
  bool hat(const std::string& name) const { return zeiten.count(name) != 0; }
};

inline double quantil(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const double stelle = q * double(v.size() - 1);
  const std::size_t i = std::size_t(stelle);
  const double rest = stelle - double(i);
  return i + 1 < v.size() ? v[i] * (1 - rest) + v[i + 1] * rest : v[i];
}

}  // namespace kalvo
