#pragma once
// Helpers shared by the tests: a scratch folder, whole-file reads, fresh run
// settings, and a run written to a string.

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& contents);
std::string Fixture(const std::string& name);

// Puts every piece of module-level calculation state back to its start value,
// with no console input for the bisection pauses to wait on.
void ResetCalculationState();

// Runs RunCalculation into a file of the folder and returns the report.
std::string RunToText(const ScratchFolder& folder);

}  // namespace testsupport
