// bench-startup: start-up time and peak memory of phase-viewer against a bare Qt Widgets
// window of the same size, measured side by side from outside the programs.
//
// Each run spawns the program on the offscreen platform with the phasestartupprobe plugin
// loaded through the environment. The probe writes one line once the watched widgets have
// painted (for phase-viewer both charts, for the bare window the window) and ends the
// process. The time is taken from just before the spawn to the arrival of that line; the
// peak memory is the child's maximum resident set size (wait4). The two programs are
// started in turn, the first of each round rotating, after one unmeasured round that
// warms the file cache. A third program, the bare window with one text label, shows what
// loading fonts alone costs.
//
//   bench-startup [--runs N] [--markdown] [--viewer PATH] [--bare PATH] [--plugins DIR]
//
// Exit status 0 when every start was seen to paint, 1 otherwise.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Program {
  std::string label;
  std::string path;
  std::vector<std::string> args;
  std::string probeClass;
  int probeCount;
  std::vector<double> ms;
  std::vector<double> maxRssMiB;
};

struct Sample {
  double ms;
  double maxRssMiB;
};

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The environment of this process with the probe's variables set (replacing any already there).
std::vector<std::string> ChildEnvironment(const Program& program, const std::string& pluginDir) {
  const std::vector<std::pair<std::string, std::string>> set = {
      {"QT_QPA_PLATFORM", "offscreen"},
      {"QT_PLUGIN_PATH", pluginDir},
      {"QT_QPA_GENERIC_PLUGINS", "phasestartupprobe"},
      {"PHASE_PROBE_CLASS", program.probeClass},
      {"PHASE_PROBE_COUNT", std::to_string(program.probeCount)},
  };
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const bool replaced = std::any_of(set.begin(), set.end(), [&](const auto& kv) {
      return entry.compare(0, kv.first.size() + 1, kv.first + "=") == 0;
    });
    if (!replaced) env.push_back(entry);
  }
  for (const auto& [key, value] : set) env.push_back(key + "=" + value);
  return env;
}

// Starts the program once; nullopt when it did not report a paint within the time limit.
std::optional<Sample> StartOnce(const Program& program, const std::string& pluginDir) {
  std::vector<std::string> env = ChildEnvironment(program, pluginDir);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string path = program.path;
  std::vector<std::string> args = program.args;
  std::vector<char*> argv{path.data()};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  pid_t pid = 0;
  const double start = NowMs();
  const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    std::fprintf(stderr, "cannot start %s: %s\n", path.c_str(), std::strerror(rc));
    return std::nullopt;
  }

  std::string out;
  std::optional<double> paintedAt;
  const double limitMs = 30000.0;  // a start that has not painted by then counts as failed
  while (!paintedAt) {
    const double left = limitMs - (NowMs() - start);
    if (left <= 0) break;
    pollfd pfd{pipeFds[0], POLLIN, 0};
    const int ready = poll(&pfd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buf[512];
    const ssize_t n = read(pipeFds[0], buf, sizeof buf);
    if (n <= 0) break;  // the program ended without the line
    out.append(buf, static_cast<size_t>(n));
    const auto pos = out.find("painted ");
    if (pos != std::string::npos && out.find('\n', pos) != std::string::npos) paintedAt = NowMs() - start;
  }
  close(pipeFds[0]);
  if (!paintedAt) kill(pid, SIGKILL);

  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (!paintedAt) {
    std::fprintf(stderr, "%s: no paint seen (exit status %d)\n", path.c_str(), status);
    return std::nullopt;
  }
  return Sample{*paintedAt, static_cast<double>(usage.ru_maxrss) / 1024.0};  // ru_maxrss is in KiB
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Half the range of the samples, relative to their median.
double HalfRange(const std::vector<double>& v) {
  if (v.size() < 2) return 0;
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  return (*hi - *lo) / 2 / Median(v);
}

}  // namespace

int main(int argc, char* argv[]) {
  int runs = 15;
  bool markdown = false;
  std::string viewer = PHASE_STARTUP_VIEWER;
  std::string bare = PHASE_STARTUP_BARE;
  std::string plugins = PHASE_STARTUP_PLUGIN_PATH;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--runs" && hasValue) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--markdown") {
      markdown = true;
    } else if (arg == "--viewer" && hasValue) {
      viewer = argv[++i];
    } else if (arg == "--bare" && hasValue) {
      bare = argv[++i];
    } else if (arg == "--plugins" && hasValue) {
      plugins = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--markdown] [--viewer PATH] [--bare PATH] [--plugins DIR]\n",
                   argv[0]);
      return 2;
    }
  }

  std::vector<Program> programs = {
      {"phase-viewer (both charts painted)", viewer, {}, "TOstrel", 2, {}, {}},
      {"bare Qt Widgets window (painted)", bare, {}, "QWidget", 1, {}, {}},
      {"bare window with one label (painted)", bare, {"--label"}, "QLabel", 1, {}, {}},
  };
  const size_t count = programs.size();

  bool ok = true;
  for (int round = -1; round < runs && ok; ++round) {  // round -1 warms the cache, unmeasured
    for (size_t k = 0; k < count && ok; ++k) {
      Program& p = programs[(k + static_cast<size_t>(std::max(round, 0))) % count];
      const auto sample = StartOnce(p, plugins);
      if (!sample) {
        ok = false;
        break;
      }
      if (round >= 0) {
        p.ms.push_back(sample->ms);
        p.maxRssMiB.push_back(sample->maxRssMiB);
      }
    }
  }
  if (!ok) return 1;

  const Program& v = programs[0];
  const Program& b = programs[1];
  const Program& l = programs[2];
  const double vMs = Median(v.ms), bMs = Median(b.ms), lMs = Median(l.ms);
  const double vMem = Median(v.maxRssMiB), bMem = Median(b.maxRssMiB), lMem = Median(l.maxRssMiB);
  if (markdown) {
    // The bare window with one label is the baseline: it loads the font database and a
    // font, as the viewer must; the empty window shows what that costs.
    const auto cell = [](const std::vector<double>& v, const char* unit) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.1f %s ±%.0f %%", Median(v), unit, HalfRange(v) * 100);
      return std::string(buf);
    };
    std::printf(
        "| start-up, offscreen (median of %d, ± half range) | to painted | peak memory (max RSS) | "
        "viewer / this |\n",
        runs);
    std::printf("|---|---:|---:|---:|\n");
    std::printf("| phase-viewer, both charts painted | %s | %s | |\n", cell(v.ms, "ms").c_str(),
                cell(v.maxRssMiB, "MiB").c_str());
    std::printf("| bare Qt window with one label, 772 × 565 | %s | %s | %.2f× time, %.2f× memory |\n",
                cell(l.ms, "ms").c_str(), cell(l.maxRssMiB, "MiB").c_str(), vMs / lMs, vMem / lMem);
    std::printf("| the same window empty (loads no font) | %s | %s | %.2f× time, %.2f× memory |\n",
                cell(b.ms, "ms").c_str(), cell(b.maxRssMiB, "MiB").c_str(), vMs / bMs, vMem / bMem);
  } else {
    for (const Program* p : {&v, &b, &l}) {
      std::printf("%-38s median %8.1f ms  min %8.1f ms  peak RSS median %7.1f MiB\n", p->label.c_str(), Median(p->ms),
                  *std::min_element(p->ms.begin(), p->ms.end()), Median(p->maxRssMiB));
    }
    std::printf("ratio viewer / bare window: start-up %.2fx, peak memory %.2fx (%d runs each)\n", vMs / bMs,
                vMem / bMem, runs);
    std::printf("ratio viewer / window with a label: start-up %.2fx, peak memory %.2fx\n", vMs / lMs, vMem / lMem);
  }
  return 0;
}
