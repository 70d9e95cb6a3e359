/*
 * Serves scenes by build index from a list of entries fixed at construction. The name, file and
 * build calls go through At, which throws for a bad index, while IndexOf reports a miss as -1.
 */
#include "engine/content/content_scenes.h"

#include <filesystem>
#include <stdexcept>

#include "engine/objects/game_object.h"

namespace engine {

ContentScenes::ContentScenes(const ContentLibrary& library, std::vector<Entry> entries)
    : library_(library), entries_(std::move(entries)) {}

const ContentScenes::Entry& ContentScenes::At(int buildIndex) const {
  // Checked before the cast below, which would turn -1 into a huge index.
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    throw std::out_of_range("No scene with build index " + std::to_string(buildIndex));
  }
  return entries_[static_cast<std::size_t>(buildIndex)];
}

std::string ContentScenes::SceneName(int buildIndex) const {
  return std::filesystem::path(At(buildIndex).file).stem().string();
}

const std::string& ContentScenes::SceneFile(int buildIndex) const {
  return At(buildIndex).file;
}

// Tries scenes in build order, so when two share a stem the lower index wins.
int ContentScenes::IndexOf(std::string_view fileOrName) const {
  for (int i = 0; i < SceneCount(); ++i) {
    if (entries_[static_cast<std::size_t>(i)].file == fileOrName || SceneName(i) == fileOrName) {
      return i;
    }
  }
  return -1;
}

std::vector<std::unique_ptr<GameObject>> ContentScenes::BuildScene(int buildIndex,
                                                                   World& world) const {
  const Entry& entry = At(buildIndex);
  // A valid index can still have no tree to build from.
  if (entry.tree == nullptr) {
    throw std::runtime_error("scene \"" + entry.file + "\" has errors and was not loaded");
  }
  return entry.tree->Build(world, library_);
}

}  // namespace engine
