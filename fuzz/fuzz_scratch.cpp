/*
 * Gives fuzz targets a per-process scratch folder, writes files into it and aborts the process
 * when a rule is broken.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/fuzz_target.h"

namespace bistro::fuzz {

std::filesystem::path FreshScratch() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bistro_fuzz_" + std::to_string(getpid()));
  // Registered once, after dir is built, so the exit handler runs before dir is destroyed.
  static const bool cleanAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    });
    return true;
  }();
  (void)cleanAtExit;
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  std::filesystem::create_directories(dir);
  return dir;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Broken(std::string_view rule) {
  // A string_view need not end in a null, so its length is passed as the precision.
  std::fprintf(stderr, "fuzz: broken: %.*s\n", static_cast<int>(rule.size()), rule.data());
  std::abort();
}

}  // namespace bistro::fuzz
