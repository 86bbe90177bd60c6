#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << "vardex: the desktop window is not part of this build; "
                 "try 'vardex --help' for the command line.\n";
    return 2;
  }
  try {
    return vardex::cli::Run(args, std::cin, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "vardex: " << e.what() << "\n";
    return 2;
  }
}
