// The content loader on one file of any bytes: it reports problems, it never crashes.
#include "app/type_catalog.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/log/log.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and kept until the process ends, so later inputs skip the
  // registration.
  static engine::TypeRegistry* registry = [] {
    auto* made = new engine::TypeRegistry();
    bistro::app::RegisterAllTypes(*made);
    return made;
  }();
  const std::filesystem::path dir = bistro::fuzz::FreshScratch();
  // The list itself stays valid and names one file, so the fuzzed bytes are read as that file's
  // content.
  bistro::fuzz::WriteFile(dir / "build.json", R"(["fuzzed.json"])");
  bistro::fuzz::WriteFile(dir / "fuzzed.json", bistro::fuzz::Bytes(data, size));
  engine::LogCapture quiet;
  const engine::ContentLibrary library(*registry, dir);
  for (const engine::ContentError& error : library.Errors()) {
    // Errors are expected here; only one without a file or a problem text aborts.
    if (error.file.empty() || error.problem.empty()) bistro::fuzz::Broken("an error names no file");
  }
  return 0;
}
