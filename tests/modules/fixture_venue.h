#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/core_types.h"
#include "core/ez_tween/ez_runner.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/engine_types.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/world/world.h"

namespace modules::testing {

// The run's stored preferences, made before the venue that reads them: a fixture derives
// from it ahead of FixtureVenue.
struct VenuePrefs {
  engine::MemoryPrefs prefs;
};

// A content folder of the test fixtures played in a world on the virtual clock, with
// tweens: every engine and framework type is registered, then what `registerGame` adds;
// the first scene of its build list is placed and one frame run. Its world owns every
// registration and pool, so nothing of one venue stays for the next.
class FixtureVenue {
 public:
  using Registration = std::function<void(engine::TypeRegistry&)>;

  FixtureVenue(engine::Prefs& prefs, const std::string& fixture, const Registration& registerGame) {
    engine::RegisterEngineTypes(registry);
    core::RegisterCoreTypes(registry);
    registerGame(registry);
    library = std::make_unique<engine::ContentLibrary>(
        registry, std::filesystem::path(BISTRO_TEST_FIXTURES) / fixture);
    engine::WorldOptions options;
    options.prefs = &prefs;
    world = std::make_unique<engine::World>(options);
    tweens = std::make_unique<core::ez_tween::EZRunner>(*world);
    if (!library->Ok()) return;
    library->StartAssets(prefs, world.get());
    world->SetScenes(&library->Scenes());
    world->LoadScene(0);
    world->Frame(1.0f / 60.0f);
  }
  ~FixtureVenue() {
    tweens.reset();
    world.reset();
    library.reset();
  }
  FixtureVenue(const FixtureVenue&) = delete;
  FixtureVenue& operator=(const FixtureVenue&) = delete;

  template <class T>
  T& Get(const char* path) {
    return *world->Find(path)->GetComponent<T>();
  }

  engine::TypeRegistry registry;
  std::unique_ptr<engine::ContentLibrary> library;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<core::ez_tween::EZRunner> tweens;
};

}  // namespace modules::testing
