// Side-by-side timing of one workload done by several engines (ours and plain-library
// references): the engines run in turn, round after round, so that a load on the shared
// machine falls on all of them alike; the table gives each one's minimum and median and the
// ratio of the first engine (ours) to each other one.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Engine {
  std::string name;
  std::function<void()> run;  // one timed pass of the workload
};

struct Timing {
  double min = 0, median = 0;  // seconds a pass
};

// Times every engine `rounds` times, interleaved; each pass repeats run() until it has taken
// at least minSeconds and counts the mean of those calls.
inline std::vector<Timing> Interleaved(const std::vector<Engine>& engines, int rounds,
                                       double minSeconds = 0.02) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::vector<double>> samples(engines.size());
  for (const Engine& e : engines) e.run();  // warm up: caches, lazily built state
  for (int r = 0; r < rounds; ++r)
    for (std::size_t i = 0; i < engines.size(); ++i) {
      long calls = 0;
      const auto start = Clock::now();
      double elapsed = 0;
      do {
        engines[i].run();
        ++calls;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
      } while (elapsed < minSeconds);
      samples[i].push_back(elapsed / double(calls));
    }
  std::vector<Timing> out;
  for (auto& s : samples) {
    std::sort(s.begin(), s.end());
    out.push_back({s.front(), s[s.size() / 2]});
  }
  return out;
}

// One line a comparison: the workload, then min and median of ours, of each reference, and
// ours over the reference (on the minima and on the medians). `scale` turns seconds into
// the printed unit.
inline void PrintRow(const std::string& workload, const std::vector<Engine>& engines,
                     const std::vector<Timing>& t, double scale, const char* unit) {
  std::printf("%-34s %s %-14s min %9.3f median %9.3f %s\n", workload.c_str(), "ours",
              engines[0].name.c_str(), t[0].min * scale, t[0].median * scale, unit);
  for (std::size_t i = 1; i < engines.size(); ++i)
    std::printf("%-34s %s %-14s min %9.3f median %9.3f %s   ratio min %5.2f median %5.2f\n", "",
                "ref ", engines[i].name.c_str(), t[i].min * scale, t[i].median * scale, unit,
                t[0].min / t[i].min, t[0].median / t[i].median);
}

inline void PrintHeader(const char* title) {
  std::printf("\n%s (engines interleaved; ratio = ours / reference)\n", title);
}

}  // namespace bench
