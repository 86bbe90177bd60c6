// The command line's streams never lose or hide a failure: a write that
// fails stops a batch at once, a read that fails is not the end of the
// input, and an -o file is written as it is made and never left half done.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/lines.h"
#include "support/cli_call.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace vardex::cli {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

std::size_t CountLines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// How the built program is run as a child process.
struct TRun {
  std::vector<std::string> args;
  std::string stdinPath;      // standard input opened from this path
  std::string input;          // else written to a pipe, then closed
  std::string repeatedInput;  // else written again and again until the program stops reading
  std::string stdoutPath;     // standard output opened onto this path; else a pipe
  bool closeOutput = false;   // the pipe's reading end is closed at once
  // Called after each piece of input written, with the child's id; true
  // ends the input there.
  std::function<bool(pid_t)> afterInput;
};

struct TEnded {
  bool exited = false;
  int status = -1;  // the exit status, or the signal that ended it
  std::string out, err;
  std::size_t inputWritten = 0;
};

// Standard output onto `path`, the input given again and again.
TRun ToPath(std::vector<std::string> args, const std::string& path, const std::string& repeated = "") {
  TRun run;
  run.args = std::move(args);
  run.stdoutPath = path;
  run.repeatedInput = repeated;
  return run;
}

// Standard output into a pipe the test closes at once.
TRun ToClosedPipe(std::vector<std::string> args, const std::string& repeated = "") {
  TRun run;
  run.args = std::move(args);
  run.closeOutput = true;
  run.repeatedInput = repeated;
  return run;
}

// Standard input opened from `path`.
TRun FromPath(std::vector<std::string> args, const std::string& path) {
  TRun run;
  run.args = std::move(args);
  run.stdinPath = path;
  return run;
}

// More than any test needs; a program that never stops reading shows as a
// failure instead of a hang.
constexpr std::size_t kInputLimit = 1u << 20;

TEnded Start(const TRun& run) {
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {};
  }
  std::vector<std::string> words = {VARDEX_BINARY};
  words.insert(words.end(), run.args.begin(), run.args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only what is safe after fork: open, dup2, signal, the ids, exec.
    const int stdinFd = run.stdinPath.empty() ? in[0] : ::open(run.stdinPath.c_str(), O_RDONLY);
    const int stdoutFd = run.stdoutPath.empty() ? out[1] : ::open(run.stdoutPath.c_str(), O_WRONLY);
    if (stdinFd < 0 || stdoutFd < 0 || ::dup2(stdinFd, 0) < 0 || ::dup2(stdoutFd, 1) < 0 ||
        ::dup2(err[1], 2) < 0)
      ::_exit(125);
    // A closed pipe then fails the write instead of ending the process;
    // the signals a run is stopped by act, even when the tests were started
    // in the background, which ignores INT.
    ::signal(SIGPIPE, SIG_IGN);
    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) ::signal(stop, SIG_DFL);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  TEnded ended;
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    return ended;
  }
  if (run.closeOutput) {
    ::close(out[0]);
    out[0] = -1;
  }

  // The test's end of a pipe the child has closed fails instead of
  // signalling.
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);

  int inFd = run.stdinPath.empty() ? in[1] : -1;
  if (!run.stdinPath.empty()) ::close(in[1]);
  std::size_t at = 0;
  auto closeInput = [&] {
    if (inFd >= 0) ::close(inFd);
    inFd = -1;
  };
  bool inputDone = false;
  auto stopInput = [&] {
    inputDone = true;
    closeInput();
  };
  if (inFd >= 0) ::fcntl(inFd, F_SETFL, O_NONBLOCK);
  while (out[0] >= 0 || err[0] >= 0) {
    pollfd fds[3];
    int n = 0;
    const bool writing = inFd >= 0 && !inputDone;
    if (writing) fds[n++] = {inFd, POLLOUT, 0};
    if (out[0] >= 0) fds[n++] = {out[0], POLLIN, 0};
    if (err[0] >= 0) fds[n++] = {err[0], POLLIN, 0};
    if (::poll(fds, static_cast<nfds_t>(n), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == inFd) {
        const std::string& text = run.repeatedInput.empty() ? run.input : run.repeatedInput;
        if (text.empty()) {
          stopInput();
          continue;
        }
        const std::size_t offset = at % text.size();
        const ssize_t w = ::write(inFd, text.data() + offset, text.size() - offset);
        if (w < 0) {
          if (errno != EAGAIN) stopInput();  // the program stopped reading
          continue;
        }
        at += static_cast<std::size_t>(w);
        if (run.afterInput && run.afterInput(pid)) stopInput();
        if ((run.repeatedInput.empty() && at == text.size()) || at >= kInputLimit) stopInput();
        continue;
      }
      char buf[65536];
      const ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
      std::string& into = fds[i].fd == out[0] ? ended.out : ended.err;
      if (r > 0) {
        into.append(buf, static_cast<std::size_t>(r));
      } else if (r == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        (fds[i].fd == out[0] ? out[0] : err[0]) = -1;
      }
    }
  }
  closeInput();
  int st = 0;
  while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  ::sigaction(SIGPIPE, &old, nullptr);
  ended.exited = WIFEXITED(st);
  ended.status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? WTERMSIG(st) : -1;
  ended.inputWritten = at;
  return ended;
}

// One message line naming the reason, then the hint.
void ExpectOneFailure(const TEnded& r, const std::string& reason, const std::string& what) {
  EXPECT_TRUE(r.exited) << what << ": ended by signal " << r.status;
  EXPECT_EQ(r.status, 2) << what << ": " << r.err;
  EXPECT_EQ(r.err.rfind("vardex: ", 0), 0u) << what << ": " << r.err;
  EXPECT_NE(r.err.find(reason), std::string::npos) << what << ": " << r.err;
  EXPECT_EQ(CountLines(r.err), 2u) << what << ": " << r.err;
}

TEST(Streams, AFailedWriteStopsTheRunAtOnce) {
  const std::string kFull = "cannot write to standard output: No space left on device";
  const std::string kClosed = "cannot write to standard output: Broken pipe";
  struct Case {
    const char* what;
    TRun run;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"an endless batch of short lines to a full disk",
       ToPath({"convert", "jd", "-", "--short"}, "/dev/full", "2451545\n"), kFull},
      {"an endless batch of reports to a full disk", ToPath({"convert", "jd", "-"}, "/dev/full", "2451545\n"),
       kFull},
      {"an endless batch that keeps going past bad lines, not past a full disk",
       ToPath({"convert", "gregorian", "-", "--keep-going"}, "/dev/full", "1 1 2000\nnope\n"), kFull},
      {"an endless batch into a pipe closed early",
       ToClosedPipe({"convert", "jd", "-", "--short"}, "2451545\n"), kClosed},
      {"an endless CSV into a pipe closed early",
       ToClosedPipe({"columns", "--from", "jd", "--column", "1"}, "2451545\n"), kClosed},
      {"the usage to a full disk", ToPath({"--help"}, "/dev/full"), kFull},
      {"a command's usage to a full disk", ToPath({"convert", "--help"}, "/dev/full"), kFull},
      {"the version to a full disk", ToPath({"--version"}, "/dev/full"), kFull},
      {"an almanac to a full disk", ToPath({"almanac", "jewish", "5785"}, "/dev/full"), kFull},
      {"an iCalendar to a pipe closed early", ToClosedPipe({"ical", "2025"}), kClosed},
  };
  for (const Case& c : cases) {
    const TEnded r = Start(c.run);
    ExpectOneFailure(r, c.reason, c.what);
    EXPECT_LT(r.inputWritten, kInputLimit) << c.what << ": the run went on reading";
  }
}

TEST(Streams, AnInputThatCannotBeReadIsNamedNotTakenForItsEnd) {
  const testing::TTempDir scratch("vardex-streams");
  struct Case {
    const char* what;
    TRun run;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"a folder as the standard input of a batch", FromPath({"convert", "jd", "-"}, scratch.path),
       "cannot read standard input: Is a directory"},
      {"a folder as the standard input of a short batch",
       FromPath({"convert", "gregorian", "-", "--short", "--keep-going"}, scratch.path),
       "cannot read standard input: Is a directory"},
      {"a folder as the standard input of columns",
       FromPath({"columns", "--from", "jd", "--column", "1"}, scratch.path),
       "cannot read standard input: Is a directory"},
      {"a folder as the file of columns",
       FromPath({"columns", "--from", "jd", "--column", "1", scratch.path}, ""),
       "cannot read '" + scratch.path + "': Is a directory"},
  };
  for (const Case& c : cases) {
    const TEnded r = Start(c.run);
    ExpectOneFailure(r, c.reason, c.what);
    EXPECT_EQ(r.out, "") << c.what;
  }
}

// Lines as std::getline splits them, whatever the chunks they arrive in.
TEST(Streams, LinesSplitAsGetlineSplitsThem) {
  const std::string longLine(200000, '7');
  for (const std::string& text : std::vector<std::string>{"", "\n", "a", "a\n", "a\n\n", "a\r\nb", "\n\nx\n",
                                                          longLine + "\n" + longLine, "a\n" + longLine}) {
    std::istringstream expectedIn(text), readerIn(text);
    std::vector<std::string> expected, read;
    for (std::string line; std::getline(expectedIn, line);) expected.push_back(line);
    TLineReader reader(readerIn, "the text");
    for (std::string line; reader.Next(line);) read.push_back(line);
    EXPECT_EQ(read, expected) << text.substr(0, 20);
  }
}

// What the temporary file beside `target` is, once one is there.
std::string TemporaryBeside(const std::string& target) {
  const fs::path path(target);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(path.parent_path(), ec))
    if (entry.path().filename().string().rfind(path.filename().string() + ".", 0) == 0)
      return entry.path().string();
  return {};
}

TEST(Streams, OutputStreamsIntoTheFileAsItIsMade) {
  const testing::TTempDir scratch("vardex-streams");
  const std::string target = scratch / "days.tsv";
  std::string seenTemporary;
  std::uintmax_t seenSize = 0;
  TRun run = ToPath({"convert", "jd", "-", "--short", "-o", target}, "", "2451545\n");
  // The input stays open until the file under way holds text: before, it
  // was all held in memory and written at the end.
  run.afterInput = [&](pid_t) {
    seenTemporary = TemporaryBeside(target);
    std::error_code ec;
    seenSize = seenTemporary.empty() ? 0 : fs::file_size(seenTemporary, ec);
    return seenSize > 0;
  };
  TEnded r = Start(run);
  // Closing the input ends the run, which puts the file in place.
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_LT(r.inputWritten, kInputLimit);
  EXPECT_GT(seenSize, 0u);
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"days.tsv"});
  const std::string text = ReadFile(target);
  // A piece of a line at the end is a Julian Day too.
  EXPECT_EQ(CountLines(text), (r.inputWritten + 7) / 8);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            testing::CallCli({"convert", "jd", "2451545", "--short"}).out);
}

TEST(Streams, ASignalRemovesTheTemporaryFileAndKeepsTheOldOne) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const testing::TTempDir scratch("vardex-streams");
    const std::string target = scratch / "days.tsv";
    std::ofstream(target) << "old\n";
    bool sent = false;
    TRun run = ToPath({"convert", "jd", "-", "--short", "-o", target}, "", "2451545\n");
    run.afterInput = [&](pid_t pid) {
      if (TemporaryBeside(target).empty()) return false;
      sent = ::kill(pid, signal) == 0;
      return true;
    };
    const TEnded r = Start(run);
    ASSERT_TRUE(sent);
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.status, signal) << "the signal ends the run as it would have";
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"days.tsv"});
    EXPECT_EQ(ReadFile(target), "old\n");
  }
}

TEST(Streams, OutputFilesAsTheUserPointsAtThem) {
  const testing::TTempDir scratch("vardex-streams");
  const std::string report = testing::CallCli({"convert", "jd", "2451545"}).out;

  // Through a dangling link: the file it names is made, the link stays.
  fs::create_symlink("made.txt", scratch / "link.txt");
  testing::CliResult r = testing::CallCli({"convert", "jd", "2451545", "-o", scratch / "link.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(scratch / "link.txt"));
  EXPECT_EQ(fs::read_symlink(scratch / "link.txt"), "made.txt");
  EXPECT_EQ(ReadFile(scratch / "made.txt"), report);

  // "-" is standard output, not a file of that name.
  const bool dashBefore = fs::exists("-");
  r = testing::CallCli({"convert", "jd", "2451545", "-o", "-"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, report);
  EXPECT_EQ(fs::exists("-"), dashBefore);
  r = testing::CallCli({"columns", "--from", "jd", "--column", "1", "--to", "gregorian", "--output", "-"},
                       "jd\n2451545\n");
  EXPECT_EQ(r.out, "jd,jd,iso,gregorian\n2451545,2451545,2000-01-01,01/01/2000 A.D.\n");
}

// The command line run in a child process as user and group 65534.
testing::CliResult CallAsNobody(const std::vector<std::string>& args) {
  testing::CliResult r;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
        ::setresuid(65534, 65534, 65534) != 0)
      ::_exit(126);
    const testing::CliResult child = testing::CallCli(args);
    const ssize_t written = ::write(pipeFds[1], child.err.data(), child.err.size());
    ::_exit(written == static_cast<ssize_t>(child.err.size()) ? child.status : 125);
  }
  ::close(pipeFds[1]);
  char buf[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
    r.err.append(buf, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int st = 0;
  if (pid > 0 && ::waitpid(pid, &st, 0) == pid && WIFEXITED(st)) r.status = WEXITSTATUS(st);
  return r;
}

TEST(Streams, AFileTheUserMayNotWriteIsRefusedAsTheShellRefusesIt) {
  const testing::TTempDir scratch("vardex-streams");
  const std::string target = scratch / "kept.txt";
  std::ofstream(target) << "old\n";
  const std::vector<std::string> args = {"convert", "jd", "2451545", "-o", target};
  testing::CliResult r;
  if (::geteuid() == 0) {
    // Permissions do not bind root: the run is made as nobody, in a folder
    // nobody may write, beside a file of root's that nobody may not.
    ASSERT_EQ(::chmod(scratch.path.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    r = CallAsNobody(args);
  } else {
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    r = testing::CallCli(args);
  }
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.err.rfind("vardex: cannot write '" + target + "': Permission denied\n", 0), 0u) << r.err;
  EXPECT_EQ(ReadFile(target), "old\n");
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"kept.txt"});
}

TEST(Streams, KeepGoingConvertsEveryGoodLineAndNamesEveryBadOne) {
  const testing::TTempDir scratch("vardex-streams");
  const auto shortLine = [](const char* jd) {
    return testing::CallCli({"convert", "jd", jd, "--short"}).out;
  };
  const std::string good = shortLine("2451545") + shortLine("2451546") + shortLine("2451547");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::vector<std::string> failedLines;
  };
  const std::vector<Case> cases = {
      {"Julian Days",
       {"convert", "jd", "-", "--short", "--keep-going"},
       "2451545\nnope\n2451546\n\n99999999999\n2451547\n",
       1,
       good,
       {"2", "5"}},
      {"dates read by the calendar's fields",
       {"convert", "gregorian", "-", "--short", "--keep-going"},
       "1 1 2000\n31 2 2000\n2 1 2000\n3 1 2000\n1 Smarch 2000\n",
       1,
       good,
       {"2", "5"}},
      {"no bad line",
       {"convert", "jd", "-", "--short", "--keep-going"},
       "2451545\n2451546\n2451547",
       0,
       good,
       {}},
      {"without it the first bad line stops the run",
       {"convert", "jd", "-", "--short"},
       "2451545\nnope\n2451546\n",
       2,
       shortLine("2451545"),
       {"2"}},
  };
  for (const Case& c : cases) {
    const testing::CliResult r = testing::CallCli(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.what;
    for (const std::string& line : c.failedLines)
      EXPECT_NE(r.err.find("vardex: standard input, line " + line + ": "), std::string::npos)
          << c.what << r.err;
    // With it, one line per bad line; without it, the message and the hint.
    EXPECT_EQ(CountLines(r.err), c.status == 2 ? 2u : c.failedLines.size()) << c.what << ": " << r.err;

    // With -o the file holds what standard output would have held, when the run
    // gets to its end.
    std::vector<std::string> toFile = c.args;
    toFile.insert(toFile.end(), {"-o", scratch / "out.tsv"});
    const testing::CliResult f = testing::CallCli(toFile, c.input);
    EXPECT_EQ(f.status, c.status) << c.what;
    EXPECT_EQ(f.err, r.err) << c.what;
    EXPECT_EQ(ReadFile(scratch / "out.tsv"), c.status == 2 ? std::string() : c.out) << c.what;
    fs::remove(scratch / "out.tsv");
  }
}

}  // namespace
}  // namespace vardex::cli
