// Reading the command line's input a line at a time, telling a read error
// (a folder given as input, a failing disk) from the end of the input.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vardex::cli {

class TLineReader {
 public:
  // `name` names the input in messages: "standard input", a file name.
  TLineReader(std::istream& in, std::string name);

  // The next line, without its '\n'; false at the end of the input. A read
  // error is a TUsageError naming its reason.
  bool Next(std::string& line);

 private:
  bool Fill();

  std::istream& in;
  std::string name;
  int fd = -1;  // standard input is read from its descriptor
  std::vector<char> buffer;
  std::size_t at = 0, size = 0;
  bool ended = false;
};

// Why reading `in` stopped before the end, when `in` is the process's
// standard input read through the C library and that read failed; empty
// otherwise.
std::string StandardInputFailure(const std::istream& in);

}  // namespace vardex::cli
