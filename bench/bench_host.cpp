/*
 * Prepares a real game for the benchmarks. StartVenue builds and starts a host, and RunUntilReady
 * then steps it past loading, so that callers can measure play alone. Both report failure by
 * throwing std::runtime_error.
 */
#include "bench/bench_host.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "engine/world/world.h"
#include "modules/level_management/manager/service_scene_manager.h"

namespace bistro::bench {

std::unique_ptr<app::GameHost> StartVenue(const std::filesystem::path& content,
                                          const std::filesystem::path& save) {
  // A missing file is no error for remove, so the first run on a machine passes as well.
  std::filesystem::remove(save);
  app::RunOptions options;
  options.contentDir = content.string();
  options.saveFile = save.string();
  options.venue = 0;
  options.seed = 7;
  auto host = std::make_unique<app::GameHost>(options);
  std::vector<std::string> errors;
  if (!host->Start(errors)) {
    throw std::runtime_error(errors.empty() ? "the game did not start" : errors.front());
  }
  return host;
}

void RunUntilReady(app::GameHost& host) {
  // The locator resolves services in the current world, so the host's world must be current while
  // ready() asks.
  const engine::World::Scope scope(host.World());
  using modules::level_management::manager::ServiceSceneManager;
  const auto ready = [] {
    const auto* manager =
        core::dependency_management::KelLocator::Resolve<ServiceSceneManager>(true).Get();
    return manager != nullptr && manager->Ready.Value();
  };
  for (int i = 0; i < 1200 && !ready(); ++i) host.Frame(1.0f / 60.0f);
  // Asked again because the loop also ends on its count; a venue that gets ready in the 1200th
  // frame still passes.
  if (!ready()) throw std::runtime_error("the venue did not get ready");
}

}  // namespace bistro::bench
