#include "base/helpdir.h"

#include <cstdlib>
#include <system_error>

// The build names the source tree's help folder; a packaged build leaves it
// empty so the package never looks into the machine it was built on.
#ifndef VARDEX_SOURCE_HELP_DIR
#define VARDEX_SOURCE_HELP_DIR ""
#endif

namespace vardex {

namespace {

bool HoldsHelp(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "index.html", ec);
}

std::filesystem::path Tidy(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::canonical(dir, ec);
  return ec ? dir.lexically_normal() : canonical;
}

}  // namespace

std::optional<std::filesystem::path> FindHelpFolder(const char* overrideDir,
                                                    const std::filesystem::path& executable,
                                                    const std::filesystem::path& sourceDir) {
  if (overrideDir) {
    if (*overrideDir && HoldsHelp(overrideDir)) return Tidy(overrideDir);
    return std::nullopt;
  }
  if (!executable.empty()) {
    const std::filesystem::path installed = executable.parent_path() / ".." / "share" / "vardex" / "help";
    if (HoldsHelp(installed)) return Tidy(installed);
  }
  if (!sourceDir.empty() && HoldsHelp(sourceDir)) return Tidy(sourceDir);
  return std::nullopt;
}

std::optional<std::filesystem::path> FindHelpFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return FindHelpFolder(std::getenv("VARDEX_HELP_DIR"), ec ? std::filesystem::path() : self,
                        VARDEX_SOURCE_HELP_DIR);
}

}  // namespace vardex
