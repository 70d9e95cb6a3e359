#pragma once

#include <filesystem>
#include <memory>

#include "app/game_host.h"

namespace bistro::bench {

// The game on the first venue of `content` over a fresh save at `save` (removed first),
// with seed 7, started; throws when it does not start.
std::unique_ptr<app::GameHost> StartVenue(const std::filesystem::path& content,
                                          const std::filesystem::path& save);

// Runs frames of 1/60 s until the venue is ready (boot, loader and prewarm done); throws
// when it is not within 20 game seconds.
void RunUntilReady(app::GameHost& host);

}  // namespace bistro::bench
