// Where the help pages are. An installed program finds them in
// <prefix>/share/vardex/help beside its bin/ folder; a program run from its
// build tree falls back on the source tree's docs/help; VARDEX_HELP_DIR
// names another folder and, when set, is the only one looked at (so a test
// can also make the pages missing).
#pragma once

#include <filesystem>
#include <optional>

namespace vardex {

// The help folder, or nothing when no candidate holds an index.html. In
// order: `overrideDir` when it is not null (and then nothing else),
// `executable`'s ../share/vardex/help, then `sourceDir` when not empty.
// The folder is returned without "." and ".." parts.
std::optional<std::filesystem::path> FindHelpFolder(const char* overrideDir,
                                                    const std::filesystem::path& executable,
                                                    const std::filesystem::path& sourceDir);

// The same for this process: $VARDEX_HELP_DIR, the running executable and
// the source tree it was built from.
std::optional<std::filesystem::path> FindHelpFolder();

}  // namespace vardex
