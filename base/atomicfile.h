// The one way the program writes a file: through a temporary file beside
// the target that is flushed to disk and then renamed onto it, so a crash
// or a failed write never leaves half a file, and the old file stays as it
// was until the new one is whole.
#pragma once

#include <string>
#include <string_view>

namespace vardex {

// A file written piece by piece and replaced in one step by Commit.
//
// A symbolic link is followed: the file it points to is replaced and the
// link stays (a dangling link gets its target created). An existing file
// keeps its permissions; a new one gets 0666 less the umask, as open()
// would give it. An existing file the writer may not write is refused, as
// the shell's `>` refuses it, even where the folder would allow the
// rename. An existing target that is not a regular file (a device, a FIFO)
// cannot be replaced: it is written in place. A folder is refused.
//
// Every failure is an errno reason, as strerror words it.
class TAtomicFile {
 public:
  TAtomicFile() = default;
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;
  // Without a Commit the temporary file goes and the target stays as it was.
  ~TAtomicFile();

  // An empty string when the file is ready for writing, else the reason.
  std::string Open(const std::string& path);
  // False once anything failed; Commit then gives the reason.
  bool Write(std::string_view data);
  // Syncs, closes and renames onto the target. An empty string on success,
  // else the reason, and the target is as it was before Open.
  std::string Commit();

  // The file that is replaced: the path with its links followed.
  const std::string& Target() const { return target; }
  // True when the target is written in place (a device, a FIFO).
  bool InPlace() const { return fd >= 0 && temp.empty(); }

  // Called before Open: from the temporary file's making until Commit, it
  // is also removed when the process is ended by TERM, INT or HUP (where
  // they are not ignored or handled already); the signal then ends the
  // process as it would have. One file at a time: the command line's
  // output. Only KILL leaves it.
  void RemoveOnSignals() { guard = true; }

 private:
  void Discard();
  void MakeTemporary(std::string& name);
  void Unguard();

  std::string target;
  std::string temp;  // empty when written in place
  int fd = -1;
  int error = 0;
  bool guard = false;    // asked for
  bool guarded = false;  // in force
};

// Writes content to path through a TAtomicFile. On failure `error` holds
// the reason and the file at path is as it was.
bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& error);

}  // namespace vardex
