#include "cli/output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace vardex::cli {

namespace {

std::string ErrorText(const std::string& path, int err) {
  return "cannot write '" + path + "': " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

TOutputFile::~TOutputFile() {
  if (fd >= 0) ::close(fd);
  if (!tmp.empty()) ::unlink(tmp.c_str());
}

std::string TOutputFile::Open(const std::string& name) {
  path = name;
  if (path.empty()) return "no output file named";
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) return ErrorText(path, EISDIR);
    fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return ErrorText(path, errno);
    return {};
  }

  // Replace the file a link points to, not the link.
  target = path;
  if (exists) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) target = resolved;
  }
  std::string made = target + ".XXXXXX";
  fd = ::mkstemp(made.data());
  if (fd < 0) return ErrorText(path, errno);
  tmp = made;
  mode_t mode;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) error = errno;
  return {};
}

bool TOutputFile::Write(std::string_view data) {
  if (error == 0 && fd >= 0 && !WriteAll(fd, data)) error = errno;
  return error == 0;
}

std::string TOutputFile::Commit() {
  if (fd < 0) return ErrorText(path, EBADF);
  if (error == 0 && !tmp.empty() && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  fd = -1;
  if (error == 0 && !tmp.empty()) {
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
      error = errno;
    } else {
      tmp.clear();
    }
  }
  return error == 0 ? std::string() : ErrorText(path, error);
}

std::string WriteOutputFile(const std::string& path, const std::string& content) {
  TOutputFile file;
  if (std::string problem = file.Open(path); !problem.empty()) return problem;
  file.Write(content);
  return file.Commit();
}

}  // namespace vardex::cli
