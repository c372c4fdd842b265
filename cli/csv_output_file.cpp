#include "csv_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "command_common.h"
#include "runs/io_error.h"

namespace fugaxcli {
namespace {

constexpr int CleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The hidden file while it exists, for the signal handler; one at a time.
const char* volatile PendingOutput = nullptr;
struct sigaction PreviousActions[std::size(CleanupSignals)];
bool Installed[std::size(CleanupSignals)];

// Only async-signal-safe calls: unlink, sigaction, raise.
void RemoveAndRaise(int signalNumber) {
  if (const char* path = PendingOutput) unlink(path);
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signalNumber, &defaultAction, nullptr);
  raise(signalNumber);
}

class BlockedSignals {
 public:
  BlockedSignals() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signalNumber : CleanupSignals) sigaddset(&blocked, signalNumber);
    sigprocmask(SIG_BLOCK, &blocked, &previous_);
  }
  ~BlockedSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  BlockedSignals(const BlockedSignals&) = delete;
  BlockedSignals& operator=(const BlockedSignals&) = delete;

 private:
  sigset_t previous_;
};

gascalc::IoError FileError(const char* action, const std::string& path, int cause) {
  return gascalc::IoError(std::string("Cannot ") + action + " the output file \"" + path +
                          "\": " + std::generic_category().message(cause));
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

CsvOutputFile::CsvOutputFile(std::string path) : path_(std::move(path)) {
  const auto refuse = [&](const char* why) {
    throw UsageError("-o \"" + path_ + "\": " + why +
                     "; points writes a regular file, which it replaces only once every row has been written");
  };
  if (path_ == "-") refuse("standard output cannot take back rows written before a bad one");
  mode_t mode = NewFileMode();
  target_ = path_;
  struct stat entry {};
  if (stat(path_.c_str(), &entry) == 0) {
    if (!S_ISREG(entry.st_mode)) refuse("not a regular file");
    // A file the user may not write stays as it is, though the folder would
    // let a new file take its name.
    if (faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0) throw FileError("create", path_, errno);
    mode = entry.st_mode & 07777;
    char* resolved = realpath(path_.c_str(), nullptr);  // a link: replace the file it points to
    if (resolved != nullptr) {
      target_ = resolved;
      std::free(resolved);
    }
  } else if (errno != ENOENT) {
    throw FileError("create", path_, errno);
  } else {
    struct stat link {};
    if (lstat(path_.c_str(), &link) == 0) refuse("a link to nothing");
  }
  const std::filesystem::path target(target_);
  if (target.filename().empty()) refuse("not a file name");
  std::string name = "." + target.filename().string() + ".XXXXXX";
  if (name.size() > NAME_MAX) name = ".fugax-cli.XXXXXX";
  temporary_ = (target.parent_path() / name).string();

  BlockedSignals blocked;  // until the handlers know the file
  const int descriptor = mkstemp(temporary_.data());
  if (descriptor < 0) throw FileError("create", path_, errno);
  // mkstemp makes the file 0600; it gets the mode fopen would leave.
  if (fchmod(descriptor, mode) != 0 || (stream_ = fdopen(descriptor, "wb")) == nullptr) {
    const int cause = errno;
    close(descriptor);
    unlink(temporary_.c_str());
    throw FileError("create", path_, cause);
  }
  pending_ = true;
  PendingOutput = temporary_.c_str();
  for (std::size_t i = 0; i < std::size(CleanupSignals); ++i) {
    struct sigaction handler {};
    handler.sa_handler = RemoveAndRaise;
    sigemptyset(&handler.sa_mask);
    sigaction(CleanupSignals[i], nullptr, &PreviousActions[i]);
    // A signal the program was started ignoring (nohup) stays ignored.
    Installed[i] = PreviousActions[i].sa_handler != SIG_IGN && sigaction(CleanupSignals[i], &handler, nullptr) == 0;
  }
}

CsvOutputFile::~CsvOutputFile() {
  if (stream_ != nullptr) std::fclose(stream_);
  BlockedSignals blocked;
  if (pending_) unlink(temporary_.c_str());
  if (PendingOutput == temporary_.c_str()) PendingOutput = nullptr;
  for (std::size_t i = 0; i < std::size(CleanupSignals); ++i)
    if (Installed[i]) {
      sigaction(CleanupSignals[i], &PreviousActions[i], nullptr);
      Installed[i] = false;
    }
}

void CsvOutputFile::Commit() {
  std::FILE* stream = stream_;
  stream_ = nullptr;
  errno = 0;
  // The rename must not put a file whose contents are still in memory in
  // place of the old one.
  if (std::fflush(stream) != 0 || fsync(fileno(stream)) != 0) {
    const int cause = errno != 0 ? errno : EIO;
    std::fclose(stream);
    throw FileError("write", path_, cause);
  }
  if (std::fclose(stream) != 0) throw FileError("close", path_, errno != 0 ? errno : EIO);
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) throw FileError("create", path_, errno);
  BlockedSignals blocked;
  pending_ = false;
  PendingOutput = nullptr;
}

}  // namespace fugaxcli
