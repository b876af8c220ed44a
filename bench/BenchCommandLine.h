// The command line the benchmark programs share: --repetitions N (default 7), --quick
// (one short repetition, for the smoke tests), --min-time S (seconds per repetition,
// default 0.25), and Google Benchmark's own flags, passed on. Repetitions run in random
// interleaving, so that a benchmark and its peer see the same machine load.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

class TBenchCommandLine {
 public:
  TBenchCommandLine(int argc, char** argv) {
    args_.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
      if (std::strcmp(argv[i], "--repetitions") == 0 && i + 1 < argc) {
        repetitions_ = std::max(1, std::atoi(argv[++i]));
      } else if (std::strcmp(argv[i], "--min-time") == 0 && i + 1 < argc) {
        minTime_ = std::max(0.001, std::atof(argv[++i]));
      } else if (std::strcmp(argv[i], "--quick") == 0) {
        repetitions_ = 1;
        minTime_ = 0.01;
      } else {
        args_.push_back(argv[i]);
      }
    }
    repetitionFlag_ = "--benchmark_repetitions=" + std::to_string(repetitions_);
    args_.insert(args_.begin() + 1, {repetitionFlag_.data(), interleave_.data()});
    argc_ = static_cast<int>(args_.size());
    args_.push_back(nullptr);
  }
  TBenchCommandLine(const TBenchCommandLine&) = delete;
  TBenchCommandLine& operator=(const TBenchCommandLine&) = delete;

  double MinTime() const { return minTime_; }
  // For benchmark::Initialize, which removes the flags it knows.
  int* Argc() { return &argc_; }
  char** Argv() { return args_.data(); }

 private:
  int repetitions_ = 7;
  double minTime_ = 0.25;
  std::string repetitionFlag_;
  std::string interleave_ = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args_;  // point into argv and the two strings above
  int argc_ = 0;
};
