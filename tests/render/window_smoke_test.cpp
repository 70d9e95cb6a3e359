#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The shipped sound and music settings.
constexpr const char* kSoundGuid = "6f1d2c0a9b8e4f7a8c3d5e1f2a4b6c8d";
constexpr const char* kMusicGuid = "0c7e5a3f1d9b4e2a9f8c6b4d2e0a1c3f";
// The shipped experience node, and what the first level up takes.
constexpr const char* kExperienceGuid = "e77cce810ce9915cab8307cc751f8492";
constexpr int kFirstLevelExperience = 8;

std::string Shell(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return out;
  }
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  status = pclose(pipe);
  return out;
}

bool HasVirtualDisplay() {
  int status = 0;
  Shell("command -v xvfb-run >/dev/null 2>&1", status);
  return status == 0;
}

// Plays the first venue in a window on a virtual display for `frames` frames, with the bot
// unless `extra` says "--no-bot"; the rest of `extra` goes on the command line. Sound goes to
// the silent device, which counts it.
std::string PlayInWindow(const std::filesystem::path& dir, long long frames, std::string extra,
                         int& status) {
  const std::string noBot = "--no-bot";
  const std::size_t at = extra.find(noBot);
  const bool bot = at == std::string::npos;
  if (!bot) extra.erase(at, noBot.size());
  // The graphics driver and the desktop bus keep allocations until exit that are not the
  // game's: they are suppressed by name. Mesa unloads its driver before the leak check,
  // which would leave the driver's allocations without a name; preloaded, it stays.
  const std::string driver = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";
  const std::string preload =
      fs::exists(driver)
          ? "LD_PRELOAD=" + driver + " ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0"
          : "ASAN_OPTIONS=detect_leaks=1";
  const std::string command =
      "BISTRO_QUIET=1 BISTRO_AUDIO=silent " + preload + " LSAN_OPTIONS=suppressions='" +
      std::string(BISTRO_LEAK_SUPPRESSIONS) + "' xvfb-run -a -s '-screen 0 1080x2400x24' '" +
      std::string(BISTRO_BINARY) + "' play --venue 0" + (bot ? " --bot" : "") + " --save '" +
      (dir / "save.db").string() + "' --frames " + std::to_string(frames) + " " + extra + " 2>&1";
  return Shell(command, status);
}

// The frames of sound the run queued, from its last line about it; -1 when it said nothing.
long long QueuedSound(const std::string& output) {
  const std::size_t at = output.rfind("sound: ");
  if (at == std::string::npos) return -1;
  return std::stoll(output.substr(at + 7));
}

// A screenshot's size and how many colours it has, coarsely: a blank or one-colour window
// has few.
struct Picture {
  int width = 0;
  int height = 0;
  std::size_t colours = 0;
};

std::optional<Picture> LoadPicture(const fs::path& file) {
  Picture picture;
  int channels = 0;
  stbi_uc* pixels = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
  if (pixels == nullptr) return std::nullopt;
  std::set<int> colours;
  for (int i = 0; i < picture.width * picture.height; ++i) {
    const stbi_uc* p = pixels + static_cast<std::ptrdiff_t>(i) * 3;
    colours.insert((p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5));
  }
  stbi_image_free(pixels);
  picture.colours = colours.size();
  return picture;
}

// Plays the first venue for a few seconds with the bot in a window on a virtual display
// and looks at the picture it took.
TEST(WindowSmokeTest, PlayingInAWindowTakesAPortraitPictureWithAVenueInIt) {
  if (!HasVirtualDisplay())
    GTEST_SKIP() << "xvfb-run is not installed: no virtual display to play on";

  const test_support::ScratchDir dir;
  const fs::path png = dir / "shot.png";
  constexpr long long kFrames = 420;
  int status = 0;
  const std::string output =
      PlayInWindow(dir.Path(), kFrames, "--screenshot '" + png.string() + "'", status);
  if (status != 0 && output.find("xvfb-run: error") != std::string::npos) {
    GTEST_SKIP() << "no X server could be started: " << output;
  }
  ASSERT_EQ(status, 0) << output;
  EXPECT_NE(output.find("frame times: frames"), std::string::npos) << output;
  // The picture is of the venue, not of the splash screen that covers its loading.
  const std::size_t ready = output.find("venue ready at frame ");
  ASSERT_NE(ready, std::string::npos) << output;
  EXPECT_LT(std::stoll(output.substr(ready + 21)), kFrames - 60) << output;
  ASSERT_TRUE(fs::exists(png)) << output;

  const std::optional<Picture> picture = LoadPicture(png);
  ASSERT_TRUE(picture.has_value()) << stbi_failure_reason();
  EXPECT_GT(picture->height, picture->width);
  EXPECT_GE(picture->colours, 8u) << "the picture is nearly blank";
  // The run reports the picture's share of bare floor and sky.
  EXPECT_NE(output.find("picture: bare floor "), std::string::npos) << output;
}

// The smallest, a middling and the largest phone window: each opens at the size asked for
// and shows the venue. The save holds the experience of a level that was never celebrated,
// so the level bar starts the celebration as the venue opens; nobody collects it, and the
// picture is taken once its card and button have come in. Every part of it lies within the
// safe area and is drawn as the picture its sprite or its name says.
TEST(WindowSmokeTest, TheCelebrationFitsTheWindowAtEveryPhoneSize) {
  if (!HasVirtualDisplay())
    GTEST_SKIP() << "xvfb-run is not installed: no virtual display to play on";
  for (const auto& [w, h] : {std::pair{360, 640}, std::pair{540, 1170}, std::pair{1080, 2340}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    SCOPED_TRACE(size);
    const test_support::ScratchDir dir;
    int status = 0;
    Shell("sqlite3 '" + (dir / "save.db").string() +
              "' \"create table prefs(key text primary key not null, kind text not null, value);"
              " insert into prefs values ('node_" +
              std::string(kExperienceGuid) + "', 'int', " + std::to_string(kFirstLevelExperience) +
              ")\" 2>&1",
          status);
    ASSERT_EQ(status, 0);
    const fs::path png = dir / "shot.png";
    // Sixty frames a second at the most: the celebration has nine seconds and more to come in.
    const std::string output =
        PlayInWindow(dir.Path(), 900,
                     "--no-bot --size " + size + " --screenshot '" + png.string() + "'", status);
    if (status != 0 && output.find("xvfb-run: error") != std::string::npos) {
      GTEST_SKIP() << "no X server could be started: " << output;
    }
    ASSERT_EQ(status, 0) << output;
    const std::optional<Picture> picture = LoadPicture(png);
    ASSERT_TRUE(picture.has_value()) << stbi_failure_reason();
    EXPECT_EQ(picture->width, w);
    EXPECT_EQ(picture->height, h);
    EXPECT_GE(picture->colours, 8u) << "the picture is nearly blank";
    EXPECT_NE(output.find("interface: shown, top first: Celebration; cut off: none; plain squares: none"),
              std::string::npos)
        << output;
  }
}

// The same venue heard: with the sound and music settings on (a first start) the window
// queues sound; switched off in the save, it queues none.
TEST(WindowSmokeTest, SoundIsQueuedWhileTheSettingsAreOnAndNoneWhenTheyAreOff) {
  if (!HasVirtualDisplay())
    GTEST_SKIP() << "xvfb-run is not installed: no virtual display to play on";
  const test_support::ScratchDir dir;
  int status = 0;
  const std::string on = PlayInWindow(dir.Path(), 240, "", status);
  if (status != 0 && on.find("xvfb-run: error") != std::string::npos) {
    GTEST_SKIP() << "no X server could be started: " << on;
  }
  ASSERT_EQ(status, 0) << on;
  // Four seconds of music at the least, less the splash and the load.
  EXPECT_GT(QueuedSound(on), 44100) << on;

  const std::string save = (dir.Path() / "save.db").string();
  Shell("sqlite3 '" + save + "' \"update prefs set value = 0 where key in ('Setting" +
            std::string(kSoundGuid) + "', 'Setting" + std::string(kMusicGuid) + "')\" 2>&1",
        status);
  ASSERT_EQ(status, 0);
  const std::string off = PlayInWindow(dir.Path(), 240, "", status);
  ASSERT_EQ(status, 0) << off;
  EXPECT_EQ(QueuedSound(off), 0) << off;
}

}  // namespace
