/*
 * Reduces a content path to one spelling, so that "a//b" and "a/./b" compare equal. It works on
 * the text alone and never looks at the disk.
 */
#include "engine/content/content_path.h"

#include <vector>

namespace engine {

std::string NormalizeContentPath(std::string_view path, std::string& problem) {
  const std::string quoted = "\"" + std::string(path) + "\"";
  if (path.empty()) {
    problem = "the path is empty";
    return {};
  }
  if (path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':')) {
    problem = "path " + quoted + " is absolute; content paths are relative to the content folder";
    return {};
  }
  // The segments kept so far, used as a stack: "a/./b/../c.json" pushes a and b, drops b at "..",
  // and yields "a/c.json".
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t slash = path.find_first_of("/\\");
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Refused at once, even if later segments would lead back in.
      if (parts.empty()) {
        problem = "path " + quoted + " leaves the content folder";
        return {};
      }
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  if (parts.empty()) {
    problem = "path " + quoted + " names no file";
    return {};
  }
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += '/';
    out += part;
  }
  return out;
}

}  // namespace engine
