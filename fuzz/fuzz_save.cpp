// The save loader on a save file of any bytes: it opens, moving a damaged file aside, and
// the save it leaves behind opens cleanly with the same values.
#include "engine/log/log.h"
#include "engine/prefs/sqlite_prefs.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path save = bistro::fuzz::FreshScratch() / "save.db";
  bistro::fuzz::WriteFile(save, bistro::fuzz::Bytes(data, size));
  engine::LogCapture quiet;
  std::vector<engine::PrefEntry> kept;
  try {
    engine::SqlitePrefs prefs(save);
    prefs.SetInt("fuzz.written", 1);
    prefs.Flush();
    if (prefs.HasPendingChanges()) bistro::fuzz::Broken("a change could not be committed");
    kept = prefs.Entries();
  } catch (const engine::PrefsFileError&) {
    return 0;  // refused with a reason: the file stays as it was
  }
  engine::SqlitePrefs again(save);
  if (again.Recovery().has_value()) bistro::fuzz::Broken("the save left behind is damaged");
  const std::vector<engine::PrefEntry> reread = again.Entries();
  if (reread.size() != kept.size()) bistro::fuzz::Broken("values changed across a reopen");
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (reread[i].key != kept[i].key || reread[i].value != kept[i].value) {
      bistro::fuzz::Broken("values changed across a reopen");
    }
  }
  return 0;
}
