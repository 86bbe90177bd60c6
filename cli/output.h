// Writing the command line's output to a file without ever leaving a
// partial one behind.
#pragma once

#include <string>
#include <string_view>

#include "base/atomicfile.h"

namespace vardex::cli {

// A file written piece by piece through the program's atomic writer: a
// regular file (or a new path) is replaced only by Commit, so a failed or
// abandoned run leaves the old file as it was; an existing file that is not
// regular (a device, a FIFO) is written in place. Messages name the path
// as given.
class TOutputFile {
 public:
  // An empty string on success, else what went wrong.
  std::string Open(const std::string& path);
  // False once anything failed; Commit then names the error.
  bool Write(std::string_view data);
  std::string Commit();

 private:
  std::string path;  // as given, for messages
  TAtomicFile file;
};

// Writes `content` to `path` through a TOutputFile. Returns an empty
// string on success, else what went wrong.
std::string WriteOutputFile(const std::string& path, const std::string& content);

}  // namespace vardex::cli
