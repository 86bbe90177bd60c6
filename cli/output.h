// Writing the command line's output to a file without ever leaving a
// partial one behind, and to standard output without hiding a failure.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "base/atomicfile.h"
#include "cli/args.h"

namespace vardex::cli {

// A write that failed: the run stops at once, whatever bad input it would
// go on past.
class TOutputError : public TUsageError {
 public:
  using TUsageError::TUsageError;
};

// A file written piece by piece through the program's atomic writer: a
// regular file (or a new path) is replaced only by Commit, so a failed or
// abandoned run leaves the old file as it was, and so does TERM, INT or
// HUP; an existing file that is not regular (a device, a FIFO) is written
// in place. Messages name the path as given.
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

// Where a command's text goes: standard output, or the file -o names ("-"
// is standard output too). Text gathers in Pending and leaves a block at a
// time, to the file as well, so memory stays flat however long the run. A
// failed write throws TOutputError naming its reason at once, so that a
// batch never runs on into a full disk or a closed pipe.
class TOutput {
 public:
  // `path`: the file named by -o, or null.
  TOutput(std::ostream& out, const std::string* path);

  // The text not yet written; callers append to it, then call Written.
  std::string& Pending() { return pending; }
  // Writes the pending text once a block of it has gathered.
  void Written() {
    if (pending.size() >= kBlock) Flush();
  }
  // Writes the pending text now. The file is opened by the first write, so
  // a run refused before it has made no file.
  void Flush();
  // The run stops on bad input: what was made stays on standard output; a
  // file is left as it was.
  void Abandon();
  // Writes the rest and puts the file in place.
  void Finish();

  bool ToFile() const { return toFile; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  std::ostream& out;
  bool toFile = false;
  bool opened = false;
  std::string path;
  TOutputFile file;
  std::string pending;
};

// The reason standard output failed, as "cannot write to standard output:
// No space left on device"; errno must still hold what the failed write
// left in it.
std::string StandardOutputFailure();

}  // namespace vardex::cli
