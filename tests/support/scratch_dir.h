#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// A fresh directory of this test's own, removed with everything in it when the object
// goes. The name holds the running test's name and a unique suffix, so tests that run at
// the same time, in one process or in several, never share a save file or an output path.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
