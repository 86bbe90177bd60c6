// Runs a check as a user whom file modes bind. Root reads a file of mode
// 000 all the same, so under root the check runs in a child process that
// has become nobody (65534); the caller makes the files it needs reachable
// to that user. The answer is the check's exit code: 0 when it held.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>

namespace vardex::testing {

// What RunUnprivileged answers when the child could not drop root.
inline constexpr int kCannotDropRoot = 125;

inline int RunUnprivileged(const std::function<int()>& check) {
  if (::geteuid() != 0) return check();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return kCannotDropRoot;
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0)
      ::_exit(kCannotDropRoot);
    const int code = check();
    std::fflush(nullptr);
    // No destructors: the parent's fixtures still own their files.
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return kCannotDropRoot;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace vardex::testing
