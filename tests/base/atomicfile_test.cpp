#include "base/atomicfile.h"
#include "support/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace vardex {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

void Put(const fs::path& path, const std::string& text, mode_t mode) {
  std::ofstream(path, std::ios::binary) << text;
  ::chmod(path.c_str(), mode);
}

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Every name under dir, so that a temporary file left behind shows.
std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
       it.increment(ec))
    names.insert(it->path().lexically_relative(dir).string());
  return names;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vardex-atomic-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    oldMask = ::umask(027);
  }
  void TearDown() override {
    ::umask(oldMask);
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_directory(ec) && !it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }

  fs::path dir;
  mode_t oldMask = 022;
};

TEST_F(AtomicFileTest, EveryKindOfTarget) {
  struct Case {
    const char* what;
    // Prepares the folder and gives the path written to.
    std::function<fs::path(const fs::path&)> setup;
    int error;  // 0: written
    // The file that must hold the new text afterwards, and its mode.
    const char* written;
    mode_t mode;
    // Names the write adds to the folder (the new file), beyond what setup left.
    std::set<std::string> added;
    bool needsPermissions = false;
  };
  const Case cases[] = {
      {"a new file", [](const fs::path& d) { return d / "new.txt"; }, 0, "new.txt", 0640, {"new.txt"}},
      {"an existing file keeps its mode",
       [](const fs::path& d) {
         Put(d / "old.txt", "old", 0604);
         return d / "old.txt";
       },
       0,
       "old.txt",
       0604,
       {}},
      {"a link: its target is replaced and the link kept",
       [](const fs::path& d) {
         Put(d / "real.txt", "old", 0600);
         fs::create_symlink("real.txt", d / "link.txt");
         return d / "link.txt";
       },
       0,
       "real.txt",
       0600,
       {}},
      {"a chain of links into another folder",
       [](const fs::path& d) {
         fs::create_directories(d / "sub");
         Put(d / "sub" / "real.txt", "old", 0660);
         fs::create_symlink("sub/real.txt", d / "first");
         fs::create_symlink(d / "first", d / "second");
         return d / "second";
       },
       0,
       "sub/real.txt",
       0660,
       {}},
      {"a dangling link: its target is made",
       [](const fs::path& d) {
         fs::create_symlink("made.txt", d / "dangling");
         return d / "dangling";
       },
       0,
       "made.txt",
       0640,
       {"made.txt"}},
      {"a read-only folder",
       [](const fs::path& d) {
         fs::create_directories(d / "ro");
         Put(d / "ro" / "old.txt", "old", 0644);
         ::chmod((d / "ro").c_str(), 0500);
         return d / "ro" / "old.txt";
       },
       EACCES,
       nullptr,
       0,
       {},
       true},
      {"a file the writer may not write, in a folder it may",
       [](const fs::path& d) {
         Put(d / "kept.txt", "old", 0444);
         return d / "kept.txt";
       },
       EACCES,
       nullptr,
       0,
       {},
       true},
      {"a folder",
       [](const fs::path& d) {
         fs::create_directories(d / "folder" / "inside");
         return d / "folder";
       },
       EISDIR,
       nullptr,
       0,
       {}},
      {"a missing folder", [](const fs::path& d) { return d / "missing" / "x.txt"; }, ENOENT, nullptr, 0, {}},
      {"a loop of links",
       [](const fs::path& d) {
         fs::create_symlink("b", d / "a");
         fs::create_symlink("a", d / "b");
         return d / "a";
       },
       ELOOP,
       nullptr,
       0,
       {}},
      {"a name as long as allowed",
       [](const fs::path& d) { return d / std::string(255, 'n'); },
       0,
       nullptr,
       0640,
       {std::string(255, 'n')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsPermissions && ::geteuid() == 0) continue;  // permissions do not bind root
    const fs::path folder = dir / std::to_string(&c - cases);
    fs::create_directories(folder);
    const fs::path target = c.setup(folder);
    const std::set<std::string> before = Listing(folder);
    const std::string oldText = ReadFile(target);
    const bool wasLink = fs::is_symlink(target);
    const fs::path linkedTo = wasLink ? fs::read_symlink(target) : fs::path();

    std::string reason;
    const bool ok = WriteFileAtomically(target.string(), "new", reason);

    if (c.error == 0) {
      EXPECT_TRUE(ok) << reason;
      const fs::path file = c.written ? folder / c.written : target;
      EXPECT_EQ(ReadFile(file), "new");
      EXPECT_EQ(ModeOf(file), c.mode);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(reason, std::strerror(c.error));
      EXPECT_EQ(ReadFile(target), oldText);
    }
    std::set<std::string> expected = before;
    expected.insert(c.added.begin(), c.added.end());
    ::chmod((folder / "ro").c_str(), 0700);
    EXPECT_EQ(Listing(folder), expected);
    ASSERT_EQ(fs::is_symlink(target), wasLink);
    if (wasLink) {
      EXPECT_EQ(fs::read_symlink(target), linkedTo);
    }
  }
}

TEST_F(AtomicFileTest, DevicesAreWrittenInPlace) {
  std::string reason;
  EXPECT_TRUE(WriteFileAtomically("/dev/null", "text", reason)) << reason;
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full to write to";
  EXPECT_FALSE(WriteFileAtomically("/dev/full", "text", reason));
  EXPECT_EQ(reason, std::strerror(ENOSPC));
  struct stat st {};
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(AtomicFileTest, PiecesMakeOneFileOnlyAtCommit) {
  const fs::path target = dir / "out.txt";
  Put(target, "old", 0644);
  {
    TAtomicFile file;
    ASSERT_EQ(file.Open(target.string()), "");
    EXPECT_FALSE(file.InPlace());
    EXPECT_TRUE(file.Write("one "));
    EXPECT_TRUE(file.Write("two"));
    EXPECT_EQ(ReadFile(target), "old");
    // Abandoned: the temporary file goes with it.
  }
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(Listing(dir), std::set<std::string>{"out.txt"});

  TAtomicFile file;
  ASSERT_EQ(file.Open(target.string()), "");
  file.Write("one ");
  file.Write("two");
  EXPECT_EQ(file.Commit(), "");
  EXPECT_EQ(ReadFile(target), "one two");
  EXPECT_EQ(Listing(dir), std::set<std::string>{"out.txt"});
  // Once committed there is nothing left to commit.
  EXPECT_EQ(file.Commit(), std::strerror(EBADF));
  EXPECT_FALSE(file.Write("more"));
  EXPECT_EQ(ReadFile(target), "one two");
}

// In a child process, which the signal ends: only the old file stays. An
// ignored signal stays ignored, and the file is then made as usual.
TEST_F(AtomicFileTest, ASignalRemovesTheTemporaryFile) {
  struct Case {
    int signal;
    bool ignored;
    const char* left;  // the target's text afterwards
  };
  for (const Case& c : {Case{SIGTERM, false, "old"}, Case{SIGINT, false, "old"}, Case{SIGHUP, false, "old"},
                        Case{SIGHUP, true, "new"}}) {
    SCOPED_TRACE(strsignal(c.signal) + std::string(c.ignored ? ", ignored" : ""));
    const fs::path target = dir / "out.txt";
    Put(target, "old", 0644);
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Tests started in the background ignore INT: each case sets its own.
      ::signal(c.signal, c.ignored ? SIG_IGN : SIG_DFL);
      TAtomicFile file;
      file.RemoveOnSignals();
      if (!file.Open(target.string()).empty() || !file.Write("new")) ::_exit(3);
      ::raise(c.signal);
      ::_exit(file.Commit().empty() ? 0 : 4);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (c.ignored) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    }
    EXPECT_EQ(ReadFile(target), c.left);
    EXPECT_EQ(Listing(dir), std::set<std::string>{"out.txt"});
  }
}

TEST_F(AtomicFileTest, EmptyNameIsRefused) {
  TAtomicFile file;
  EXPECT_EQ(file.Open(""), std::strerror(ENOENT));
  EXPECT_EQ(file.Commit(), std::strerror(EBADF));
}

}  // namespace
}  // namespace vardex
