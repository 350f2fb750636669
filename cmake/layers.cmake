# One static library per layer. A layer sees only its own headers and those of
# the layers it links: each layer's headers are published through a folder of
# its own under the build tree, so an inner layer cannot include an outer one.

# The calculation must give the same bits everywhere: no FMA contraction,
# no fast-math, no -march=native.
add_compile_options(-ffp-contract=off)

add_library(tralvo_warnings INTERFACE)
target_compile_options(tralvo_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(TRALVO_WERROR)
  target_compile_options(tralvo_warnings INTERFACE -Werror)
endif()

set(TRALVO_INCLUDE_ROOT "${PROJECT_BINARY_DIR}/layer-include")

# tralvo_platform_sources(<list-var>): drops the files of the other system
# from a list of sources: *_win32.cpp (and *_win32_test.cpp) are built only on
# Windows, *_linux.cpp (and *_linux_test.cpp) everywhere else.
function(tralvo_platform_sources var)
  set(files ${${var}})
  if(WIN32)
    list(FILTER files EXCLUDE REGEX "_linux(_test)?\\.cpp$")
  else()
    list(FILTER files EXCLUDE REGEX "_win32(_test)?\\.cpp$")
  endif()
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# tralvo_layer(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# Builds tralvo_<name> from every .cpp under src/tralvo/<name>/. Files named
# *_win32.cpp are built only on Windows, *_linux.cpp everywhere else. A layer
# without sources yet is an interface library.
function(tralvo_layer name)
  cmake_parse_arguments(L "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  set(dir "${PROJECT_SOURCE_DIR}/src/tralvo/${name}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  tralvo_platform_sources(sources)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")

  set(include_dir "${TRALVO_INCLUDE_ROOT}/${name}")
  file(MAKE_DIRECTORY "${include_dir}/tralvo")
  if(NOT EXISTS "${include_dir}/tralvo/${name}")
    file(CREATE_LINK "${dir}" "${include_dir}/tralvo/${name}" SYMBOLIC)
  endif()

  if(sources)
    add_library(tralvo_${name} STATIC ${sources})
    target_include_directories(tralvo_${name} PUBLIC "${include_dir}")
    target_link_libraries(tralvo_${name} PUBLIC ${L_DEPS} PRIVATE tralvo_warnings ${L_PRIVATE_DEPS})
  else()
    add_library(tralvo_${name} INTERFACE)
    target_include_directories(tralvo_${name} INTERFACE "${include_dir}")
    target_link_libraries(tralvo_${name} INTERFACE ${L_DEPS} ${L_PRIVATE_DEPS})
  endif()
endfunction()

# tralvo_layer_of(<out-var> <relative-dir>): the library of the layer that a
# folder under tests/, bench/ or fuzz/ mirrors ("infrastructure/pdf" ->
# tralvo_infrastructure).
function(tralvo_layer_of out rel)
  string(REGEX REPLACE "/.*" "" layer "${rel}")
  set(${out} "tralvo_${layer}" PARENT_SCOPE)
endfunction()
