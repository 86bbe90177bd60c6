#include "cli/output.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace vardex::cli {

namespace {

std::string ErrorText(const std::string& path, const std::string& reason) {
  return "cannot write '" + path + "': " + reason;
}

// Writes and flushes; errno still holds the reason when the stream fails,
// as the write under it left it.
void WriteAndCheck(std::ostream& out, std::string_view text) {
  errno = 0;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) throw TOutputError(StandardOutputFailure());
}

}  // namespace

std::string TOutputFile::Open(const std::string& name) {
  path = name;
  if (path.empty()) return "no output file named";
  file.RemoveOnSignals();
  const std::string reason = file.Open(path);
  return reason.empty() ? std::string() : ErrorText(path, reason);
}

bool TOutputFile::Write(std::string_view data) { return file.Write(data); }

std::string TOutputFile::Commit() {
  const std::string reason = file.Commit();
  return reason.empty() ? std::string() : ErrorText(path, reason);
}

std::string WriteOutputFile(const std::string& path, const std::string& content) {
  TOutputFile file;
  if (std::string problem = file.Open(path); !problem.empty()) return problem;
  file.Write(content);
  return file.Commit();
}

TOutput::TOutput(std::ostream& out, const std::string* name) : out(out) {
  if (!name || *name == "-") return;
  toFile = true;
  path = *name;
}

void TOutput::Flush() {
  if (!toFile) {
    if (!pending.empty()) WriteAndCheck(out, pending);
    pending.clear();
    return;
  }
  if (!opened) {
    if (std::string problem = file.Open(path); !problem.empty()) throw TOutputError(problem);
    opened = true;
  }
  if (!pending.empty() && !file.Write(pending)) throw TOutputError(file.Commit());
  pending.clear();
}

void TOutput::Abandon() {
  if (!toFile) Flush();
}

void TOutput::Finish() {
  Flush();
  if (toFile) {
    if (std::string problem = file.Commit(); !problem.empty()) throw TOutputError(problem);
  } else if (!out) {
    throw TOutputError(StandardOutputFailure());
  }
}

std::string StandardOutputFailure() {
  const int error = errno;
  return error != 0 ? std::string("cannot write to standard output: ") + std::strerror(error)
                    : std::string("cannot write to standard output");
}

}  // namespace vardex::cli
