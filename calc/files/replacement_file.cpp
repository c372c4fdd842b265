#include "files/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "files/io_error.h"

namespace gascalc {
namespace {

// ---- Temporary files removed at the signals that end a program ------------

// The signals by which a user or the system ends a program whose output is no
// longer wanted; each would otherwise leave a temporary file behind.
constexpr int CleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t CleanupSignalCount = std::size(CleanupSignals);

// Paths of the temporary files while they exist (a report and the checks
// written beside it, say), for the signal handler. Written only while
// CleanupSignals are blocked.
constexpr std::size_t MostTemporaries = 4;
const char* volatile PendingTemporaries[MostTemporaries] = {};

// Only async-signal-safe calls: unlink, sigaction, raise. The signal is
// blocked while its handler runs, so the raised one ends the program, with
// the default action, as soon as the handler returns.
void RemoveTemporariesAndRaise(int signalNumber) {
  for (const char* volatile& pending : PendingTemporaries)
    if (const char* path = pending) unlink(path);
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signalNumber, &defaultAction, nullptr);
  raise(signalNumber);
}

// CleanupSignals held back for the life of the object.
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

// A file made by mkstemp from a template, open for writing, removed again
// (also when one of CleanupSignals ends the program) unless Renamed says it
// has taken its final name. At most MostTemporaries exist at once; they are
// destroyed in the reverse order of their making, so each puts back the
// signal handlers it found.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string pathTemplate);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool IsOpen() const { return stream_ != nullptr; }
  int Error() const { return error_; }  // errno of a failure to make the file
  std::FILE* Stream() const { return stream_; }
  const std::string& Path() const { return path_; }

  // Writes the file to the disk and closes it; false with errno set when
  // either fails (`closing` tells which).
  bool SyncAndClose(bool& closing);
  // The file has its final name: it is no longer removed.
  void Renamed();

 private:
  std::string path_;
  std::FILE* stream_ = nullptr;
  std::size_t slot_ = 0;  // among the pending temporary files
  bool pending_ = false;  // the file exists under path_ and holds slot_
  int error_ = 0;
  struct sigaction previous_[CleanupSignalCount] {};
  bool installed_[CleanupSignalCount]{};
};

TemporaryFile::TemporaryFile(std::string pathTemplate) : path_(std::move(pathTemplate)) {
  BlockedSignals blocked;
  for (std::size_t i = 0; i < CleanupSignalCount; ++i) {
    struct sigaction handler {};
    handler.sa_handler = RemoveTemporariesAndRaise;
    sigemptyset(&handler.sa_mask);
    sigaction(CleanupSignals[i], nullptr, &previous_[i]);
    // A signal the program was started ignoring (nohup) stays ignored.
    installed_[i] = previous_[i].sa_handler != SIG_IGN && sigaction(CleanupSignals[i], &handler, nullptr) == 0;
  }
  while (slot_ < MostTemporaries && PendingTemporaries[slot_] != nullptr) ++slot_;
  if (slot_ == MostTemporaries) {
    error_ = EMFILE;
    return;
  }
  const int descriptor = mkstemp(path_.data());
  if (descriptor < 0) {
    error_ = errno;
    return;
  }
  PendingTemporaries[slot_] = path_.c_str();
  pending_ = true;
  stream_ = fdopen(descriptor, "wb");
  if (stream_ == nullptr) {
    error_ = errno;
    close(descriptor);
  }
}

TemporaryFile::~TemporaryFile() {
  if (stream_ != nullptr) std::fclose(stream_);
  BlockedSignals blocked;
  if (pending_) {
    unlink(path_.c_str());
    PendingTemporaries[slot_] = nullptr;
  }
  for (std::size_t i = 0; i < CleanupSignalCount; ++i)
    if (installed_[i]) sigaction(CleanupSignals[i], &previous_[i], nullptr);
}

bool TemporaryFile::SyncAndClose(bool& closing) {
  std::FILE* stream = stream_;
  stream_ = nullptr;
  errno = 0;
  closing = false;
  // The rename must not put a file whose contents are still in memory in
  // place of the old one.
  if (std::fflush(stream) != 0 || fsync(fileno(stream)) != 0) {
    const int cause = errno;
    std::fclose(stream);
    errno = cause;
    return false;
  }
  closing = true;
  return std::fclose(stream) == 0;
}

void TemporaryFile::Renamed() {
  BlockedSignals blocked;
  if (pending_) PendingTemporaries[slot_] = nullptr;
  pending_ = false;
}

// ---- Where the file goes ---------------------------------------------------

// What fopen gives a new file: 0666 less the umask, read by setting it back.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// ".<name>.XXXXXX" in the folder of `file`; ".fugax.XXXXXX" when the name is
// too long to take the additions.
std::string TemporaryTemplate(const std::string& file) {
  const std::filesystem::path target(file);
  std::string name = "." + target.filename().string() + ".XXXXXX";
  if (name.size() > NAME_MAX) name = ".fugax.XXXXXX";
  return (target.parent_path() / name).string();
}

bool IsUnderProc(const std::filesystem::path& path) {
  const std::string text = path.string();
  return text == "/proc" || text.starts_with("/proc/");
}

// Whether following the link at `path` leads through /proc, as /dev/stdout
// and /dev/fd/N do. Those name a file this process already holds open (its
// standard output redirected to a file, say), which is written like a device:
// replacing the file would leave the holder writing to a removed one.
bool LeadsThroughProc(std::filesystem::path path) {
  constexpr int MostLinks = 40;  // the kernel's limit
  for (int link = 0; link < MostLinks; ++link) {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::canonical(path.has_parent_path() ? path.parent_path() : ".", error);
    if (error || IsUnderProc(folder)) return true;
    if (!std::filesystem::is_symlink(path, error)) return false;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) return true;
    path = target.is_absolute() ? target : folder / target;
    if (IsUnderProc(path.lexically_normal())) return true;
  }
  return true;
}

// Why a target is not replaced through a temporary file.
enum class Obstacle { None, NotWritable, NotRegular, DanglingLink, NotAFileName, NotExamined };

struct Plan {
  Obstacle obstacle = Obstacle::None;
  int cause = 0;         // errno of NotWritable and NotExamined
  bool newName = false;  // no file of that name yet
  std::string file;      // the file replaced: the path, or where its link points
  mode_t mode = 0;       // permission bits of the replaced or new file
};

Plan Blocked(Obstacle obstacle, int cause = 0) { return {obstacle, cause, false, {}, 0}; }

Plan Writable(const std::string& file, mode_t mode) {
  if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return Blocked(Obstacle::NotWritable, errno);
  return {Obstacle::None, 0, false, file, mode};
}

Plan PlanFor(const std::string& path) {
  struct stat entry {};
  if (lstat(path.c_str(), &entry) != 0) {
    if (errno != ENOENT) return Blocked(Obstacle::NotExamined, errno);
    if (std::filesystem::path(path).filename().empty()) return Blocked(Obstacle::NotAFileName);
    return {Obstacle::None, 0, true, path, NewFileMode()};
  }
  if (S_ISLNK(entry.st_mode)) {
    struct stat target {};
    if (stat(path.c_str(), &target) != 0) return Blocked(Obstacle::DanglingLink);
    if (!S_ISREG(target.st_mode) || LeadsThroughProc(path)) return Blocked(Obstacle::NotRegular);
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return Blocked(Obstacle::NotExamined, errno);
    const std::string file(resolved);
    std::free(resolved);
    return Writable(file, target.st_mode & 07777);
  }
  if (!S_ISREG(entry.st_mode)) return Blocked(Obstacle::NotRegular);
  return Writable(path, entry.st_mode & 07777);
}

}  // namespace

struct ReplacementFile::State {
  std::string path, what;
  OtherTargets others;
  bool open = false;
  std::unique_ptr<TemporaryFile> temporary;  // replaced through it
  std::string target;                        // the file the temporary replaces
  bool directly = false;                     // written directly instead
  std::FILE* direct = nullptr;               // its stream, once opened
  bool committed = false;

  IoError Error(std::string_view action, int cause) const {
    return IoError::ForFile(action, what, path, cause != 0 ? cause : EIO);
  }
  std::FILE* DirectStream() {
    if (direct != nullptr) return direct;
    errno = 0;
    direct = std::fopen(path.c_str(), "wb");
    if (direct == nullptr) throw Error("create", errno);
    return direct;
  }
  void RefuseOrWriteDirectly(const Plan& plan) {
    if (others == OtherTargets::WrittenDirectly) {
      directly = true;
      return;
    }
    switch (plan.obstacle) {
      case Obstacle::NotRegular: throw TargetRefused("not a regular file");
      case Obstacle::DanglingLink: throw TargetRefused("a link to nothing");
      case Obstacle::NotAFileName: throw TargetRefused("not a file name");
      default: throw Error("create", plan.cause);
    }
  }
  void Prepare() {
    const Plan plan = PlanFor(path);
    if (plan.obstacle != Obstacle::None) return RefuseOrWriteDirectly(plan);
    auto made = std::make_unique<TemporaryFile>(TemporaryTemplate(plan.file));
    int cause = made->Error();
    // mkstemp makes the file 0600; it gets the mode fopen would leave.
    if (made->IsOpen() && fchmod(fileno(made->Stream()), plan.mode) == 0) {
      temporary = std::move(made);
      target = plan.file;
      return;
    }
    if (cause == 0) cause = errno;
    made.reset();
    // No temporary file beside the target (a read-only folder): an existing
    // file may still be written directly; a new name cannot be made at all.
    if (plan.newName || others == OtherTargets::Refused) throw Error("create", cause);
    directly = true;
  }
};

ReplacementFile::ReplacementFile(std::string path, std::string what, OtherTargets others)
    : state_(std::make_unique<State>()) {
  state_->path = std::move(path);
  state_->what = std::move(what);
  state_->others = others;
}

ReplacementFile::~ReplacementFile() { Cancel(); }

void ReplacementFile::Open() {
  State& s = *state_;
  if (s.open) return;
  s.committed = false;
  s.Prepare();
  s.open = true;
}

bool ReplacementFile::IsOpen() const { return state_->open; }

std::FILE* ReplacementFile::Stream() {
  State& s = *state_;
  if (!s.open) return nullptr;
  return s.temporary ? s.temporary->Stream() : s.DirectStream();
}

bool ReplacementFile::WrittenDirectly() const { return state_->directly; }

void ReplacementFile::Write(std::string_view text) {
  std::FILE* stream = Stream();
  errno = 0;
  if (stream == nullptr || std::fwrite(text.data(), 1, text.size(), stream) != text.size())
    throw state_->Error("write", errno);
}

void ReplacementFile::Commit() {
  State& s = *state_;
  if (!s.open) return;
  if (s.directly) {
    std::FILE* stream = s.DirectStream();  // an empty file is still made
    s.direct = nullptr;
    s.open = s.directly = false;
    errno = 0;
    if (std::fflush(stream) != 0) {
      const int cause = errno;
      std::fclose(stream);
      throw s.Error("write", cause);
    }
    errno = 0;
    if (std::fclose(stream) != 0) throw s.Error("close", errno);
    s.committed = true;
    return;
  }
  const std::unique_ptr<TemporaryFile> temporary = std::move(s.temporary);
  s.open = false;
  bool closing = false;
  if (!temporary->SyncAndClose(closing)) throw s.Error(closing ? "close" : "write", errno);
  if (std::rename(temporary->Path().c_str(), s.target.c_str()) != 0) throw s.Error("create", errno);
  temporary->Renamed();
  s.committed = true;
}

bool ReplacementFile::Committed() const { return state_->committed; }

void ReplacementFile::Cancel() noexcept {
  State& s = *state_;
  s.temporary.reset();  // closes and removes it
  if (s.direct != nullptr) std::fclose(s.direct);
  s.direct = nullptr;
  s.open = s.directly = false;
}

void ReplaceFileWith(const std::string& path, std::string_view what, std::string_view text, OtherTargets others) {
  ReplacementFile file(path, std::string(what), others);
  file.Open();
  file.Write(text);
  file.Commit();
}

}  // namespace gascalc
