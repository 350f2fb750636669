# Cross-building for 64-bit Windows with Debian's mingw-w64 (POSIX threads),
# against the libraries that tools/win-deps builds, and running what is built
# under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRALVO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TRALVO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRALVO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TRALVO_MINGW}-windres)

# The prefix of tools/win-deps: $TRALVO_WIN_DEPS, else the user's cache.
if(NOT TRALVO_WIN_DEPS_PREFIX)
  if(DEFINED ENV{TRALVO_WIN_DEPS})
    set(cache "$ENV{TRALVO_WIN_DEPS}")
  elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cache "$ENV{XDG_CACHE_HOME}/tralvo/win-deps")
  else()
    set(cache "$ENV{HOME}/.cache/tralvo/win-deps")
  endif()
  set(TRALVO_WIN_DEPS_PREFIX "${cache}/prefix" CACHE PATH "Libraries cross-built by tools/win-deps")
endif()

set(CMAKE_FIND_ROOT_PATH "${TRALVO_WIN_DEPS_PREFIX}" /usr/${TRALVO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_PREFIX_PATH "${TRALVO_WIN_DEPS_PREFIX}")

# pkg-config sees only the cross-built libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${TRALVO_WIN_DEPS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The C and C++ runtimes go into each executable: it needs only system
# libraries besides tcl86.dll and tk86.dll.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(TRALVO_WINE NAMES wine)
if(TRALVO_WINE)
  cmake_path(SET wine_run NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../../tools/wine-run")
  set(CMAKE_CROSSCOMPILING_EMULATOR "${wine_run}")
endif()
