#pragma once

#include <string>
#include <string_view>

namespace engine {

// The normal form ("a/b.json") of a path written in content, relative to the content
// folder. Absolute paths and paths that climb out of the folder are refused: the result is
// empty and `problem` says why.
std::string NormalizeContentPath(std::string_view path, std::string& problem);

}  // namespace engine
