#include "base/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace vardex {

namespace {

// As many links as the kernel follows before it gives up.
constexpr int kMaxLinks = 40;

std::string Reason(int err) { return std::strerror(err); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows the links of the path's last part. `found` tells whether the
// file at the end exists; `st` then describes it. 0 or an errno value.
int FollowLinks(const std::string& path, std::string& end, bool& found, struct stat& st) {
  end = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    if (::lstat(end.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      found = false;
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      found = true;
      return 0;
    }
    char link[PATH_MAX];
    const ssize_t n = ::readlink(end.c_str(), link, sizeof link);
    if (n < 0) return errno;
    if (n == 0 || static_cast<std::size_t>(n) >= sizeof link) return ENAMETOOLONG;
    const std::string to(link, static_cast<std::size_t>(n));
    end = to.front() == '/' ? to : FolderOf(end) + to;
  }
  return ELOOP;
}

mode_t NewFileMode() {
  // The only way to read the umask is to set it; a thread that creates a
  // file in between gets 0666 & ~0 at worst for that instant.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view data, int& error) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    if (n == 0) {
      error = EIO;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The temporary file a signal removes. A handler may touch nothing but
// this, so the name is copied here before it is needed.
char guardedPath[PATH_MAX];
volatile std::sig_atomic_t guardArmed = 0;

constexpr int kGuardSignals[] = {SIGTERM, SIGINT, SIGHUP};

void RemoveGuardedAndStop(int signal) {
  if (guardArmed) ::unlink(guardedPath);
  // SA_RESETHAND has put the default action back; the signal, blocked while
  // the handler runs, ends the process as soon as it returns.
  ::raise(signal);
}

void InstallGuard() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = RemoveGuardedAndStop;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : kGuardSignals) sigaddset(&action.sa_mask, signal);
  for (const int signal : kGuardSignals) {
    // An ignored signal (nohup) stays ignored, and a handler of someone
    // else's stays theirs.
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
        old.sa_handler != SIG_DFL)
      continue;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace

TAtomicFile::~TAtomicFile() { Discard(); }

void TAtomicFile::Discard() {
  if (fd >= 0) ::close(fd);
  fd = -1;
  if (!temp.empty()) ::unlink(temp.c_str());
  temp.clear();
  // Only now: a signal before this still finds the name to remove.
  Unguard();
}

void TAtomicFile::Unguard() {
  if (!guarded) return;
  guardArmed = 0;
  guarded = false;
}

// The file is made and its name armed with the signals held back, so that
// one arriving in between still finds the name to remove.
void TAtomicFile::MakeTemporary(std::string& name) {
  sigset_t held{}, before{};
  if (guard) {
    InstallGuard();
    sigemptyset(&held);
    for (const int signal : kGuardSignals) sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &before);
  }
  fd = ::mkstemp(name.data());
  const int made = errno;
  if (fd >= 0 && guard && name.size() < sizeof guardedPath) {
    guardArmed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(guardedPath, name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    guardArmed = 1;
    guarded = true;
  }
  if (guard) ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = made;
}

std::string TAtomicFile::Open(const std::string& path) {
  Discard();
  error = 0;
  if (path.empty()) return Reason(ENOENT);
  bool found = false;
  struct stat st {};
  if (const int err = FollowLinks(path, target, found, st); err != 0) return Reason(err);
  if (found && S_ISDIR(st.st_mode)) return Reason(EISDIR);
  // The rename would replace a file the writer may not write whenever the
  // folder allows it; refuse it as the shell's `>` would.
  if (found && S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
    return Reason(errno);
  if (found && !S_ISREG(st.st_mode)) {
    // A device or a FIFO cannot be replaced by a rename.
    fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Reason(errno);
    return {};
  }

  std::string name = target + ".XXXXXX";
  MakeTemporary(name);
  if (fd < 0 && errno == ENAMETOOLONG) {
    // A name near the longest one allowed has no room for the suffix.
    name = FolderOf(target) + ".vardex.XXXXXX";
    MakeTemporary(name);
  }
  if (fd < 0) return Reason(errno);
  temp = name;
  if (found && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
      ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    // Not ours to give away: the new file is the writer's, as an editor's
    // save would leave it.
  }
  if (::fchmod(fd, found ? st.st_mode & 07777 : NewFileMode()) != 0) error = errno;
  return {};
}

bool TAtomicFile::Write(std::string_view data) {
  if (fd < 0 && error == 0) error = EBADF;
  if (error == 0) WriteAll(fd, data, error);
  return error == 0;
}

std::string TAtomicFile::Commit() {
  if (fd < 0) return Reason(error != 0 ? error : EBADF);
  if (error == 0 && !temp.empty() && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  fd = -1;
  if (error == 0 && !temp.empty()) {
    if (::rename(temp.c_str(), target.c_str()) != 0)
      error = errno;
    else
      temp.clear();
  }
  Discard();
  return error == 0 ? std::string() : Reason(error);
}

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& error) {
  TAtomicFile file;
  error = file.Open(path);
  if (!error.empty()) return false;
  file.Write(content);
  error = file.Commit();
  return error.empty();
}

}  // namespace vardex
