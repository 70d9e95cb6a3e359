/*
 * Runs the same simulation for seeds 1 to N as child processes of this executable and gathers
 * their reports. RunSweep makes the folders, builds one command line per seed, lets ChildPool run
 * them to their end, then reads the reports and writes the tables and the plot. Children, their
 * ends and the report paths are parallel lists, where index i belongs to seed i + 1. A failed seed
 * does not stop the rest: its result carries the failure text, and it shows in the exit code.
 */
#include "app/sweep.h"

#include <unistd.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <thread>

#include "app/commands.h"
#include "app/sweep_children.h"
#include "app/sweep_plot.h"
#include "app/sweep_tables.h"

namespace bistro::app {

namespace {

namespace fs = std::filesystem;

constexpr int kMostSamples = 120;
constexpr std::size_t kErrorTailLines = 12;

std::string SeedName(std::uint64_t seed) {
  return fmt::format("seed-{}", seed);
}

// What `bistro sim` is told for one seed: the sweep's flags, and its own save and report.
std::vector<std::string> SimArguments(const SweepOptions& options, double samplePeriod,
                                      std::uint64_t seed, const fs::path& save,
                                      const fs::path& report) {
  // Flag and value are separate entries, since they go straight into the child's argv with no
  // shell to split them. The program's name is left out, as StartChild puts it in front.
  std::vector<std::string> args = {"sim",
                                   "--seconds",
                                   fmt::format("{}", options.seconds),
                                   "--seed",
                                   std::to_string(seed),
                                   "--save",
                                   save.string(),
                                   "--report",
                                   report.string(),
                                   "--sample",
                                   fmt::format("{}", samplePeriod),
                                   "--no-progress",
                                   "--progress-lines"};
  const RunOptions& run = options.run;
  // The runs work in folders of their own: paths they are given must not hang on ours.
  if (!run.contentDir.empty())
    args.insert(args.end(), {"--content", fs::absolute(run.contentDir).string()});
  if (!run.remoteFile.empty())
    args.insert(args.end(), {"--remote", fs::absolute(run.remoteFile).string()});
  // Tests whether a venue was given, not its number, so venue 0 is still passed on.
  if (run.venue) args.insert(args.end(), {"--venue", std::to_string(*run.venue)});
  if (run.awaySeconds > 0) args.insert(args.end(), {"--away", fmt::format("{}", run.awaySeconds)});
  if (run.dev) args.emplace_back("--dev");
  if (options.bot) args.emplace_back("--bot");
  for (const std::string& boost : options.boosts) args.insert(args.end(), {"--boost", boost});
  return args;
}

// Rounds to whole seconds first, so 59.7 becomes 60 and reads 1 min 00 s. From an hour on the
// seconds are dropped: 3725 gives 3725 / 3600 = 1 and 62 % 60 = 2, so 1 h 02 min.
std::string DurationText(double seconds) {
  const long whole = std::lround(seconds);
  if (whole < 60) return fmt::format("{} s", whole);
  if (whole < 3600) return fmt::format("{} min {:02} s", whole / 60, whole % 60);
  return fmt::format("{} h {:02} min", whole / 3600, (whole / 60) % 60);
}

// The last lines of a file.
std::string TailOf(const fs::path& file, std::size_t lines) {
  // A file that cannot be opened yields no lines and so reads the same as an empty one.
  std::ifstream in(file);
  std::deque<std::string> last;
  for (std::string line; std::getline(in, line);) {
    last.push_back(line);
    // Holds no more than the wanted lines between reads: with 20 lines in the file and a limit of
    // 12, the first 8 fall out at the front.
    if (last.size() > lines) last.pop_front();
  }
  std::string text;
  for (const std::string& line : last) text += "  " + line + "\n";
  return text.empty() ? "  (nothing)\n" : text;
}

// A line on the terminal that says how far the sweep is.
class ProgressLine {
 public:
  ProgressLine(bool shown, int seeds)
      : shown_(shown), seeds_(seeds), start_(std::chrono::steady_clock::now()) {}

  void Show(const std::vector<double>& done, int ended) {
    if (!shown_) return;
    const double fraction = std::accumulate(done.begin(), done.end(), 0.0) / seeds_;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Assumes the rest goes at the pace so far: 30 s for a quarter of the work gives 30 * 0.75 /
    // 0.25 = 90 s left. Up to 1 % done the guess would swing widely, and at 0 it would divide by
    // zero, so -1 marks that there is no estimate yet.
    const double seconds = fraction > 0.01 ? elapsed * (1.0 - fraction) / fraction : -1.0;
    std::string left = "estimating the time left";
    if (fraction >= 1.0) {
      left = "done";
    } else if (seconds >= 1.0) {
      left = "about " + DurationText(seconds) + " left";
    } else if (seconds >= 0.0) {
      left = "a moment left";
    }
    std::fprintf(stderr, "\rsweep: %d of %d seeds done, %s   ", ended, seeds_, left.c_str());
    std::fflush(stderr);
  }
  // Ends the line that Show keeps rewriting in place, so that later messages start on a line of
  // their own.
  void Finish() {
    if (shown_) std::fputc('\n', stderr);
  }

 private:
  bool shown_;
  int seeds_;
  std::chrono::steady_clock::time_point start_;
};

// The report a seed's run wrote, or why there is none.
SeedResult ReadResult(std::uint64_t seed, const ChildEnd& end, const fs::path& reportFile) {
  SeedResult result;
  result.seed = seed;
  // The exit status is checked first: a report left by a run that failed is not used.
  if (!end.Ok()) {
    result.failure = "failed (" + end.Describe() + ")";
    return result;
  }
  std::ifstream in(reportFile);
  // Parsing without exceptions turns a missing, empty or broken file into a discarded value, which
  // the object test below catches.
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  if (!report.is_object()) {
    result.failure = "failed (no report)";
    return result;
  }
  result.report = report;
  return result;
}

// Writes the tables and the plot; the names of the files written in `written`. False
// when one could not be written.
bool WriteOutputs(const SweepOptions& options, const std::vector<SeedResult>& results,
                  const fs::path& out, std::vector<std::string>& written) {
  bool good = true;
  std::string error;
  // The write has already run when this is called, so `error` can be printed at once. A file that
  // fails does not keep the next from being tried.
  const auto done = [&](bool wrote, const char* name) {
    if (wrote) {
      written.emplace_back(name);
    } else {
      std::cerr << error << '\n';
      good = false;
    }
  };
  // The plot reads sample fields with at and get, which throw on a missing or wrongly typed field.
  // It comes last, so both CSV files have been dealt with by then.
  try {
    done(SummaryTable(results).Write(out / "summary.csv", error), "summary.csv");
    done(SamplesTable(results).Write(out / "samples.csv", error), "samples.csv");
    const BandPlot plot = ProgressPlot(results, options.seconds);
    if (plot.panels.empty()) {
      std::cerr << "no samples: no plot is drawn\n";
    } else {
      done(WriteBandPlot(plot, out / "progress.png", error), "progress.png");
    }
  } catch (const nlohmann::json::exception& e) {
    std::cerr << "a report does not read as a sim report: " << e.what() << '\n';
    good = false;
  }
  return good;
}

}  // namespace

double DefaultSamplePeriod(double seconds) {
  constexpr std::array<double, 12> kRound = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 1800, 3600};
  // Goes from short to long, so the first period that fits is the finest: 3600 s at 15 s makes 240
  // samples, too many, and at 30 s exactly 120.
  for (const double period : kRound) {
    if (seconds / period <= kMostSamples) return period;
  }
  // Reached past 120 * 3600 = 432000 s. Rounding up keeps the count within the limit: 500000 / 120
  // becomes 4167.
  return std::ceil(seconds / kMostSamples);
}

int RunSweep(const SweepOptions& options) {
  const fs::path out = options.outDir;
  const fs::path reports = out / "reports";
  const fs::path runs = out / "runs";
  std::error_code failed;
  fs::create_directories(reports, failed);
  if (!failed) fs::create_directories(runs, failed);
  if (failed) {
    std::cerr << out.string() << ": the output folder cannot be made (" << failed.message()
              << ")\n";
    return kExitFailure;
  }
  // The link names the running executable even when it was started through PATH or from another
  // folder.
  const fs::path program = fs::read_symlink("/proc/self/exe", failed);
  if (failed) {
    std::cerr << "this program cannot find its own file to start the runs\n";
    return kExitFailure;
  }
  const double samplePeriod = options.sampleSeconds.value_or(DefaultSamplePeriod(options.seconds));
  // hardware_concurrency may return 0 when the count is unknown, so the default is at least one
  // job.
  const int jobs =
      options.jobs.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));

  std::vector<ChildRun> children;
  std::vector<fs::path> reportFiles;
  for (int i = 1; i <= options.seeds; ++i) {
    const auto seed = static_cast<std::uint64_t>(i);
    const fs::path dir = fs::absolute(runs / SeedName(seed));
    const fs::path report = fs::absolute(reports / (SeedName(seed) + ".json"));
    // Every seed starts on a fresh save, whatever an earlier sweep left here.
    fs::remove_all(dir, failed);
    // An old report would pass for this run's own if the child exited with 0 without writing one.
    fs::remove(report, failed);
    fs::create_directories(dir, failed);
    children.push_back({SimArguments(options, samplePeriod, seed, dir / "save.db", report), dir,
                        dir / "stderr.log"});
    reportFiles.push_back(report);
  }

  const auto start = std::chrono::steady_clock::now();
  ProgressLine line(options.progress && isatty(STDERR_FILENO) != 0, options.seeds);
  ChildPool pool(program, std::min(jobs, options.seeds), options.seconds);
  const std::vector<ChildEnd> ends = pool.Run(
      children, [&line](const std::vector<double>& done, int ended) { line.Show(done, ended); });
  line.Finish();
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<SeedResult> results;
  int failures = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    SeedResult result = ReadResult(i + 1, ends[i], reportFiles[i]);
    if (!result.failure.empty()) {
      ++failures;
      std::cerr << fmt::format("seed {} {}; the end of its error output ({}):\n{}", result.seed,
                               result.failure, children[i].errorFile.string(),
                               TailOf(children[i].errorFile, kErrorTailLines));
    }
    results.push_back(std::move(result));
  }
  std::vector<std::string> written;
  const bool good = WriteOutputs(options, results, out, written);
  written.emplace_back("reports/");
  std::cout << fmt::format("{} seeds ({} failed) in {:.1f} s of real time, {} at once; in {}: {}\n",
                           options.seeds, failures, wall, std::min(jobs, options.seeds),
                           out.string(), fmt::join(written, ", "));
  return failures == 0 && good ? kExitOk : kExitFailure;
}

}  // namespace bistro::app
