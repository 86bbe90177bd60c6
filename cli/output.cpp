#include "cli/output.h"

namespace vardex::cli {

namespace {

std::string ErrorText(const std::string& path, const std::string& reason) {
  return "cannot write '" + path + "': " + reason;
}

}  // namespace

std::string TOutputFile::Open(const std::string& name) {
  path = name;
  if (path.empty()) return "no output file named";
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

}  // namespace vardex::cli
