#pragma once

#include <string>
#include <string_view>

namespace engine {

// One problem found in a content file.
struct ContentError {
  std::string file;  // relative to the content folder
  std::string path;  // json path inside the file ("objects/0/components/2/speed"); may be empty
  std::string problem;

  // "file: path: problem", or "file: problem" for the file as a whole.
  std::string ToString() const {
    return path.empty() ? file + ": " + problem : file + ": " + path + ": " + problem;
  }
};

// A name as error messages show it: in double quotes.
inline std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace engine
