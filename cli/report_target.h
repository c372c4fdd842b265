#pragma once
// The report file of fugax-cli, replaced only by a complete report.
//
// A run into a regular file, or into a name not yet taken, writes a new
// hidden file beside it (same folder, so that a rename can replace the
// target: ".<name>.XXXXXX", made by mkstemp) and renames it over the target
// only when the report is complete and closed. An existing file therefore
// stays as it was after a refused, failed or interrupted run (SIGINT, SIGTERM
// and SIGHUP remove the temporary file before the program ends as the signal
// would have ended it). The new file gets the permission bits of the file it
// replaces, or 0666 less the umask for a new name, as fopen would give it. A
// symbolic link to a regular file keeps being a link: the file it points to
// is replaced.
//
// Written directly, as fopen("wb") does, are: a device, a FIFO or any other
// file that is not regular (never renamed over), a file the user may not write
// (so that it is refused as before), a dangling link, a link through /proc
// (/dev/stdout when standard output is a file), a name whose folder cannot be
// examined, and a target beside which no temporary file can be created (a
// read-only folder holding a writable file).

#include <memory>
#include <string>
#include <string_view>

namespace fugaxcli {

// Writes the report of RunSettings to the file at `path`. Throws RunRefused
// before touching any file, IoError "Cannot create|write|close the report
// file "<path>": <cause>" when the run fails; the temporary file is removed.
void WriteReportFile(const std::string& path);

// A file written beside the report once the run has succeeded (the model
// checks), by the same rules as the report file. Its temporary file is made
// when the object is constructed, before the run, so that a new name where no
// file can be made fails before the report is touched. Destroyed unwritten
// (a failed run), it leaves no file and no change.
class CompanionFile {
 public:
  // `what` names the file in messages: "checks file". Throws IoError "Cannot
  // create the <what> "<path>": <cause>" for a new name where no file can be
  // made.
  CompanionFile(std::string path, std::string what);
  ~CompanionFile();
  CompanionFile(const CompanionFile&) = delete;
  CompanionFile& operator=(const CompanionFile&) = delete;

  // Writes the text as the whole file. Throws IoError "Cannot create|write|close
  // the <what> "<path>": <cause>".
  void Write(std::string_view text);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace fugaxcli
