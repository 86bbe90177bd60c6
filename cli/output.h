// Writing the command line's output to a file without ever leaving a
// partial one behind.
#pragma once

#include <string>
#include <string_view>

namespace vardex::cli {

// A file written piece by piece. A regular file (or a new path) is written
// through a temporary file beside it that Commit renames into place, so a
// failed or abandoned run leaves the old file as it was; an existing file
// that is not regular (a device, a FIFO) is written in place.
class TOutputFile {
 public:
  TOutputFile() = default;
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;
  // Removes the temporary file of a run that did not commit.
  ~TOutputFile();

  // An empty string on success, else what went wrong.
  std::string Open(const std::string& path);
  // False once anything failed; Commit then names the error.
  bool Write(std::string_view data);
  std::string Commit();

 private:
  std::string path;    // as given, for messages
  std::string target;  // the file renamed onto
  std::string tmp;     // empty when written in place
  int fd = -1;
  int error = 0;
};

// Writes `content` to `path` through a TOutputFile. Returns an empty
// string on success, else what went wrong.
std::string WriteOutputFile(const std::string& path, const std::string& content);

}  // namespace vardex::cli
