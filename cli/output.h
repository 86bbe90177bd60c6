// Writing the command line's output to a file without ever leaving a
// partial one behind.
#pragma once

#include <string>

namespace vardex::cli {

// Writes `content` to `path`. A regular file (or a new path) is written
// through a temporary file beside it and a rename; an existing file that is
// not regular (a device, a FIFO) is written in place. Returns an empty
// string on success, else what went wrong.
std::string WriteOutputFile(const std::string& path, const std::string& content);

}  // namespace vardex::cli
