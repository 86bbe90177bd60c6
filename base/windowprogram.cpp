#include "base/windowprogram.h"

#include <filesystem>

namespace vardex {

std::string WindowProgramPath(std::string_view self, std::string_view installedBinDir) {
  namespace fs = std::filesystem;
  const fs::path own(self);
  if (own.is_absolute() && own.has_parent_path() && own.has_filename())
    return (own.parent_path().lexically_normal() / kWindowProgram).string();
  const fs::path installed(installedBinDir);
  if (installed.is_absolute()) return (installed.lexically_normal() / kWindowProgram).string();
  return {};
}

}  // namespace vardex
