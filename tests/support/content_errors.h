#pragma once

#include <string>
#include <vector>

#include "engine/content/content_library.h"

namespace test_support {

// Every problem the library found, as the "file: json/path: problem" lines it prints.
inline std::vector<std::string> ErrorLines(const engine::ContentLibrary& library) {
  std::vector<std::string> lines;
  for (const auto& error : library.Errors()) lines.push_back(error.ToString());
  return lines;
}

}  // namespace test_support
