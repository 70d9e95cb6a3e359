#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// One fuzz target: libFuzzer calls this with every input it makes; the replay driver calls
// it once with every seed file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace bistro::fuzz {

// A folder of this process's own, emptied before each input.
std::filesystem::path FreshScratch();

void WriteFile(const std::filesystem::path& path, std::string_view bytes);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Stops the run so that the fuzzer keeps the input: a rule of the loader was broken.
[[noreturn]] void Broken(std::string_view rule);

}  // namespace bistro::fuzz
