# The heavy headers nearly every file includes, parsed once for the whole build: every
# library and program reuses this one precompiled header. Its flags are bistro_options',
# the same as every target's, so the compiler accepts it everywhere (-Winvalid-pch says
# when it does not). The test program keeps a second one that adds the test framework.
set(BISTRO_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <optional> <string> <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <fmt/format.h> <nlohmann/json.hpp>)
add_library(bistro_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(bistro_pch PUBLIC bistro_options nlohmann_json::nlohmann_json fmt::fmt
  glm::glm)
target_precompile_headers(bistro_pch PRIVATE ${BISTRO_PCH_HEADERS})

function(bistro_reuse_pch target)
  target_precompile_headers(${target} REUSE_FROM bistro_pch)
endfunction()
