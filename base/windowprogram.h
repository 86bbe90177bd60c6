// Where the desktop window's program is, for `vardex` run without
// arguments. Only absolute paths count: a relative one would run whatever
// the current folder holds under that name.
#pragma once

#include <string>
#include <string_view>

namespace vardex {

inline constexpr std::string_view kWindowProgram = "vardex-gui";

// The window program beside `self`, the running program's real path, when
// that is absolute; else in `installedBinDir`, the folder the programs were
// configured to be installed in, when that is absolute; else empty.
std::string WindowProgramPath(std::string_view self, std::string_view installedBinDir);

}  // namespace vardex
