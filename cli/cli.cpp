#include "cli/cli.h"

#include <istream>
#include <ostream>

#include "base/version.h"

namespace vardex::cli {

namespace {

constexpr const char* kUsage =
    "Usage: vardex [COMMAND] [OPTIONS]\n"
    "\n"
    "Vardex converts a day between the calendars it knows and reports it in\n"
    "every one of them. Without a command it opens the desktop window.\n"
    "\n"
    "Commands:\n"
    "  help, --help      show this help\n"
    "  --version         show the version\n";

int Fail(std::ostream& err, const std::string& message) {
  err << "vardex: " << message << "\n"
      << "Try 'vardex --help' for more information.\n";
  return 2;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Fail(err, "no command given");
  const std::string& cmd = args[0];
  if (cmd == "--help" || cmd == "-h" || cmd == "help") {
    out << kUsage;
    return 0;
  }
  if (cmd == "--version") {
    out << "vardex " << kVersion << "\n";
    return 0;
  }
  if (!cmd.empty() && cmd[0] == '-') return Fail(err, "unknown option '" + cmd + "'");
  return Fail(err, "unknown command '" + cmd + "'");
}

}  // namespace vardex::cli
