/*
 * Runs a queue of child processes side by side from a single thread and collects how they ended.
 * ChildPool::Run loops until the queue and the running list are both empty: it fills free slots
 * through StartChild, waits on the stdout pipes, lets ReadProgress parse what came, then reaps
 * ended children without blocking. A child's index ties it to its place in the result lists,
 * whatever order the children finish in.
 */
#include "app/sweep_children.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace bistro::app {

namespace {

constexpr int kPollMilliseconds = 250;
constexpr int kCannotStart = 127;

struct RunningChild {
  pid_t pid = -1;
  int output = -1;  // the read end of its stdout; -1 once it closed
  std::size_t index = 0;
  std::string partial;  // a line not yet ended
};

// Forks and runs `program` with `run`; the child's stdout goes to the pipe returned.
RunningChild StartChild(const std::filesystem::path& program, const ChildRun& run,
                        std::size_t index) {
  RunningChild child;
  child.index = index;
  int pipeEnds[2];
  // Close-on-exec keeps these pipe ends out of children started later; a write end leaked there
  // would hold back the end of file at the reader. The copy dup2 makes on stdout lacks the flag
  // and so survives execv.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return child;
  // Everything the child needs is made before the fork: after it only system calls run.
  std::vector<std::string> words;
  words.push_back(program.string());
  words.insert(words.end(), run.arguments.begin(), run.arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of `words`, so that vector must not change from here to execv.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string workDir = run.workDir.string();
  const std::string errorFile = run.errorFile.string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (error >= 0) dup2(error, STDERR_FILENO);
    dup2(pipeEnds[1], STDOUT_FILENO);
    if (chdir(workDir.c_str()) != 0) {
      const char message[] = "cannot enter the run's folder\n";
      (void)!write(STDERR_FILENO, message, sizeof message - 1);
      // _exit skips the atexit handlers and stdio buffers copied from the parent, which exit would
      // run and flush a second time.
      _exit(kCannotStart);
    }
    // The runs report through their files: the console keeps to warnings and errors.
    setenv("BISTRO_QUIET", "1", 1);
    execv(argv[0], argv.data());
    const char message[] = "cannot start the program\n";
    (void)!write(STDERR_FILENO, message, sizeof message - 1);
    _exit(kCannotStart);
  }
  // The parent must drop its own write end, or read would not report end of file once the child is
  // gone.
  close(pipeEnds[1]);
  if (pid < 0) {
    close(pipeEnds[0]);
    return child;
  }
  child.pid = pid;
  child.output = pipeEnds[0];
  return child;
}

// Reads what the child wrote; the last "progress" line gives its seconds done.
void ReadProgress(RunningChild& child, double& secondsDone) {
  char buffer[512];
  const ssize_t got = read(child.output, buffer, sizeof buffer);
  if (got <= 0) {
    // End of file only retires the pipe; whether the child has ended is left to waitpid. An
    // interrupted read is tried again in a later round.
    if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      close(child.output);
      child.output = -1;
    }
    return;
  }
  child.partial.append(buffer, static_cast<std::size_t>(got));
  std::size_t end = 0;
  // A read can stop in the middle of a line: "progress 12.5", a newline and "prog" set 12.5 and
  // leave "prog" in `partial` for the next read to complete.
  while ((end = child.partial.find('\n')) != std::string::npos) {
    const std::string line = child.partial.substr(0, end);
    child.partial.erase(0, end + 1);
    constexpr std::string_view kWord = "progress ";
    if (line.starts_with(kWord)) secondsDone = std::atof(line.c_str() + kWord.size());
  }
}

ChildEnd EndOf(int status) {
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
  if (WIFSIGNALED(status)) return {false, WTERMSIG(status)};
  return {};
}

}  // namespace

std::string ChildEnd::Describe() const {
  return exited ? fmt::format("exit code {}", code) : fmt::format("killed by signal {}", code);
}

ChildPool::ChildPool(std::filesystem::path program, int jobs, double seconds)
    : program_(std::move(program)), jobs_(std::max(1, jobs)), seconds_(seconds) {}

std::vector<ChildEnd> ChildPool::Run(const std::vector<ChildRun>& runs, const Progress& progress) {
  std::vector<ChildEnd> ends(runs.size());
  std::vector<double> done(runs.size(), 0.0);
  std::vector<double> secondsDone(runs.size(), 0.0);
  std::vector<RunningChild> running;
  std::size_t next = 0;
  int ended = 0;
  auto lastTold = std::chrono::steady_clock::now();
  while (next < runs.size() || !running.empty()) {
    while (next < runs.size() && static_cast<int>(running.size()) < jobs_) {
      RunningChild child = StartChild(program_, runs[next], next);
      if (child.pid < 0) {
        ends[next] = {true, kCannotStart};
        done[next] = 1.0;
        ++ended;
      } else {
        running.push_back(std::move(child));
      }
      ++next;
    }
    // Rebuilt each round, as children come and go. Once the pipes of the running children have
    // closed, the list is empty and poll is a plain sleep of up to 250 ms, which keeps the loop
    // from spinning until waitpid succeeds.
    std::vector<pollfd> watched;
    for (const RunningChild& child : running) {
      if (child.output >= 0) watched.push_back({child.output, POLLIN, 0});
    }
    poll(watched.data(), watched.size(), kPollMilliseconds);
    for (RunningChild& child : running) {
      const auto polled = std::find_if(watched.begin(), watched.end(),
                                       [&](const pollfd& p) { return p.fd == child.output; });
      if (polled != watched.end() && polled->revents != 0) {
        ReadProgress(child, secondsDone[child.index]);
      }
      // Stays below 1 while the process lives, since 1 stands for ended: 600 of 600 seconds done
      // gives 0.99.
      if (seconds_ > 0)
        done[child.index] = std::clamp(secondsDone[child.index] / seconds_, 0.0, 0.99);
    }
    bool changed = false;
    for (auto it = running.begin(); it != running.end();) {
      int status = 0;
      if (waitpid(it->pid, &status, WNOHANG) != it->pid) {
        ++it;
        continue;
      }
      if (it->output >= 0) close(it->output);
      ends[it->index] = EndOf(status);
      done[it->index] = 1.0;
      ++ended;
      changed = true;
      it = running.erase(it);
    }
    const auto now = std::chrono::steady_clock::now();
    if (progress && (changed || now - lastTold >= std::chrono::milliseconds(kPollMilliseconds))) {
      lastTold = now;
      progress(done, ended);
    }
  }
  return ends;
}

}  // namespace bistro::app
