#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/paths.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/prefs/sqlite_prefs.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "tests/support/scratch_dir.h"

namespace test_support {

// The shipped game on a fresh save, booted through its splash and load until the first
// venue is ready: what a player sees first (or another venue, from a save made for it). Frames step
// the virtual clock at 60 a second.
class ReadyCafe {
 public:
  ReadyCafe() : ReadyCafe(0, {}) {}
  // Venue `venue` of the shipped game, from a save that `prepare` writes first.
  ReadyCafe(int venue, const std::function<void(engine::Prefs&)>& prepare)
      : host_(Options(dir_, venue)) {
    if (prepare) {
      engine::SqlitePrefs prefs(dir_.Path() / "save.db");
      prepare(prefs);
      prefs.Flush();
    }
    std::vector<std::string> errors;
    started_ = host_.Start(errors);
    if (!errors.empty()) error_ = errors.front();
    for (int i = 0; i < 3600 && started_ && !Ready(); ++i) Frames(1);
  }

  // Whether the game started and its venue is ready; `Error` says why not.
  bool Ok() const { return started_ && Ready(); }
  const std::string& Error() const { return error_; }

  bistro::app::GameHost& Host() { return host_; }
  engine::World& World() { return host_.World(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) host_.Frame(1.0f / 60.0f);
  }

 private:
  static bistro::app::RunOptions Options(const ScratchDir& dir, int venue) {
    bistro::app::RunOptions options;
    options.venue = venue;
    options.contentDir = bistro::app::DefaultContentDir().string();
    options.saveFile = (dir.Path() / "save.db").string();
    return options;
  }
  static bool Ready() {
    using modules::level_management::manager::ServiceSceneManager;
    const auto* manager =
        core::dependency_management::KelLocator::Resolve<ServiceSceneManager>(true).Get();
    return manager != nullptr && manager->Ready.Value();
  }

  ScratchDir dir_;
  bistro::app::GameHost host_;
  bool started_ = false;
  std::string error_;
};

}  // namespace test_support
