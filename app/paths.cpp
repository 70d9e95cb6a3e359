/*
 * Picks default places for the save file and the content folder, with environment variables tried
 * first.
 */
#include "app/paths.h"

#include <cstdlib>

namespace bistro::app {

std::filesystem::path DefaultSaveFile() {
  // A variable set to an empty text counts as unset, or the save would land in a relative path.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "bistro" / "save.db";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "bistro" / "save.db";
  }
  return std::filesystem::path("bistro-save.db");
}

std::filesystem::path DefaultContentDir() {
  if (const char* dir = std::getenv("BISTRO_CONTENT"); dir != nullptr && *dir != '\0') {
    return dir;
  }
  return BISTRO_CONTENT_DIR;
}

}  // namespace bistro::app
