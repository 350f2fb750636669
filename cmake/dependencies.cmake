# Third-party libraries: Debian's packages (tools/debian-packages.txt), or for
# the Windows build the same sources cross-built by tools/win-deps.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(simdjson 3.0 REQUIRED)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl>=7.85)
pkg_check_modules(TCLTK REQUIRED IMPORTED_TARGET tcl8.6 tk8.6)

# libharu: Debian's shared libhpdf, or the static libhpdfs with the PNG and
# zlib libraries it needs.
find_library(HPDF_LIBRARY NAMES hpdf hpdfs REQUIRED)
find_path(HPDF_INCLUDE_DIR hpdf.h REQUIRED)
add_library(hpdf::hpdf UNKNOWN IMPORTED)
set_target_properties(hpdf::hpdf PROPERTIES
  IMPORTED_LOCATION "${HPDF_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${HPDF_INCLUDE_DIR}")
# zlib also compresses the report's pages (infrastructure/pdf).
find_package(ZLIB REQUIRED)
if(HPDF_LIBRARY MATCHES "hpdfs\\.a$")
  find_package(PNG REQUIRED)
  set_property(TARGET hpdf::hpdf PROPERTY INTERFACE_LINK_LIBRARIES PNG::PNG ZLIB::ZLIB)
endif()

if(NOT TRALVO_FUZZ)
  if(TRALVO_TESTS)
    find_package(GTest REQUIRED)
    # The loopback HTTPS server of the online tests (Linux only).
    if(NOT WIN32)
      find_package(OpenSSL REQUIRED)
    endif()
    include(GoogleTest)
  endif()
  if(TRALVO_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endif()
