#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/object_tree.h"
#include "engine/objects/template.h"

namespace engine {

class ContentLibrary;

// The scenes of a content library's build list ("build.json": an array of scene files;
// the build index is the position in it). A listed scene with errors keeps its index and
// fails to load.
class ContentScenes final : public SceneSource {
 public:
  struct Entry {
    std::string file;
    std::shared_ptr<const ObjectTree> tree;  // null when the scene has errors
  };

  ContentScenes(const ContentLibrary& library, std::vector<Entry> entries);

  int SceneCount() const override { return static_cast<int>(entries_.size()); }
  // The file's stem ("cafe" for "scenes/cafe.json").
  std::string SceneName(int buildIndex) const override;
  const std::string& SceneFile(int buildIndex) const;
  // The build index of a scene file or name, or -1.
  int IndexOf(std::string_view fileOrName) const;
  std::vector<std::unique_ptr<GameObject>> BuildScene(int buildIndex, World& world) const override;

 private:
  const Entry& At(int buildIndex) const;

  const ContentLibrary& library_;
  std::vector<Entry> entries_;
};

}  // namespace engine
