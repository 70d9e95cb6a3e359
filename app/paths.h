#pragma once

#include <filesystem>

namespace bistro::app {

// Where the save file lives when --save is not given: $XDG_DATA_HOME/bistro/, else
// ~/.local/share/bistro/.
std::filesystem::path DefaultSaveFile();

// The shipped content folder: beside the executable's source tree in development builds,
// or as set by BISTRO_CONTENT.
std::filesystem::path DefaultContentDir();

}  // namespace bistro::app
