/*
 * Builds a new object from the stored tree on each call.
 */
#include "engine/content/content_template.h"

#include <filesystem>

#include "engine/objects/game_object.h"

namespace engine {

ContentTemplate::ContentTemplate(const ContentLibrary& library, std::string file, ObjectTree tree)
    : Template(std::filesystem::path(file).stem().string()),
      library_(library),
      tree_(std::move(tree)) {}

std::unique_ptr<GameObject> ContentTemplate::Build(World& world) const {
  auto roots = tree_.Build(world, library_);
  // Needs at least one root; only the first is handed over, and others would be destroyed with the
  // vector.
  return std::move(roots.front());
}

}  // namespace engine
