# Third-party libraries, all from Debian's packages (tools/debian-packages.txt).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl>=7.85)
pkg_check_modules(TCLTK REQUIRED IMPORTED_TARGET tcl8.6 tk8.6)

find_library(HPDF_LIBRARY NAMES hpdf REQUIRED)
find_path(HPDF_INCLUDE_DIR hpdf.h REQUIRED)
add_library(hpdf::hpdf UNKNOWN IMPORTED)
set_target_properties(hpdf::hpdf PROPERTIES
  IMPORTED_LOCATION "${HPDF_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${HPDF_INCLUDE_DIR}")

if(NOT TRALVO_FUZZ)
  if(TRALVO_TESTS)
    find_package(GTest REQUIRED)
    find_package(OpenSSL REQUIRED)
    include(GoogleTest)
  endif()
  if(TRALVO_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endif()
