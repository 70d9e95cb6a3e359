# Every target of the project gets the same warnings; sanitizers when asked.
add_library(bistro_options INTERFACE)
target_compile_options(bistro_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Wno-missing-field-initializers)
# g++ 12 at -O2 reports shared handle anchors as used after free and library internals as
# null dereferences or overlapping copies, on code the sanitized build runs clean.
target_compile_options(bistro_options INTERFACE
  $<$<CONFIG:Release>:-Wno-use-after-free -Wno-null-dereference -Wno-restrict>)
target_include_directories(bistro_options INTERFACE ${PROJECT_SOURCE_DIR})
if(BISTRO_SANITIZE)
  target_compile_options(bistro_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(bistro_options INTERFACE -fsanitize=address,undefined)
endif()

# Collects the sources of one layer: every .cpp below DIR.
function(bistro_layer_sources out dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
