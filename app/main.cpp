#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/display.h"
#include "base/windowprogram.h"
#include "cli/cli.h"

namespace {

#ifndef VARDEX_INSTALL_BINDIR
#define VARDEX_INSTALL_BINDIR ""
#endif

// Runs the window program installed beside this one, in this process, so
// the command line itself never loads the toolkit.
int OpenWindow() {
  if (!vardex::app::HasDisplay()) {
    std::cerr << vardex::app::kNoDisplay;
    return 2;
  }
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string gui =
      vardex::WindowProgramPath(ec ? std::string() : self.string(), VARDEX_INSTALL_BINDIR);
  if (gui.empty()) {
    std::cerr << "vardex: cannot tell where the desktop window is: this program's folder is unknown; "
                 "try 'vardex --help' for the command line.\n";
    return 2;
  }
  char* const argv[] = {const_cast<char*>(gui.c_str()), nullptr};
  ::execv(gui.c_str(), argv);
  const int error = errno;
  if (error == ENOENT) {
    std::cerr << "vardex: the desktop window is not part of this build; "
                 "try 'vardex --help' for the command line.\n";
  } else {
    std::cerr << "vardex: cannot start " << gui << ": " << std::strerror(error) << "\n";
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return OpenWindow();
  try {
    return vardex::cli::Run(args, std::cin, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "vardex: " << e.what() << "\n";
    return 2;
  } catch (...) {
    std::cerr << "vardex: Undefined Exception\n";
    return 2;
  }
}
