// The remote-values reader on a file of any bytes: it applies a JSON object of values or
// refuses the file with a reason, and never crashes.
#include <string>

#include "engine/log/log.h"
#include "fuzz/fuzz_target.h"
#include "sdk/remote_config/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = bistro::fuzz::FreshScratch() / "remote.json";
  bistro::fuzz::WriteFile(file, bistro::fuzz::Bytes(data, size));
  engine::LogCapture quiet;
  sdk::RemoteConfig remote;
  std::string error;
  const bool applied = remote.ApplyFile(file.string(), error);
  if (applied != remote.Loaded()) bistro::fuzz::Broken("loaded without being applied");
  if (!applied && error.rfind(file.string(), 0) != 0) {
    bistro::fuzz::Broken("a refusal does not name the file");
  }
  (void)remote.GetInt("I_FIRST_INTERSTITIAL", 0);
  (void)remote.GetDouble("D_RATE", 0.0);
  (void)remote.GetBool("B_VISUAL_CHOICE", false);
  return 0;
}
