# ICU for the web build: the common library compiled from Debian's own ICU source package
# (`apt-get source icu`, fetched by scripts/web.sh into the build folder), so the page segments text
# with the same code and data as the desktop's libicu-dev. `ICU::uc` links here as it does there.
#
# Data: only what the break iterators read. The grapheme and line rules are linked into the .wasm
# (7.5 KB as brotli); each dictionary of the complex scripts is a package of its own in the site,
# fetched by the page only when the quiz file holds that script (web/dictionaries.js). Both are cut
# from the source's prebuilt icudt<N>l.dat with Debian's icupkg (icu-devtools, the same ICU
# release), so no host build of ICU's tools is needed.

set(QUIZ_ICU_SOURCE "" CACHE PATH
    "ICU4C's source folder (the 'source' folder of Debian's icu source package)")
if(NOT EXISTS "${QUIZ_ICU_SOURCE}/common/ubrk.cpp")
  message(FATAL_ERROR "ICU's source is not at ${QUIZ_ICU_SOURCE}: scripts/web.sh fetches it "
                      "(apt-get source icu), or pass -DQUIZ_ICU_SOURCE=<icu>/source")
endif()
find_program(QUIZ_ICUPKG icupkg PATHS /usr/sbin /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(QUIZ_GENCCODE genccode PATHS /usr/sbin /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)

file(STRINGS "${QUIZ_ICU_SOURCE}/common/unicode/uvernum.h" _icu_major
     REGEX "^#define U_ICU_VERSION_MAJOR_NUM [0-9]+")
string(REGEX REPLACE ".* ([0-9]+)$" "\\1" QUIZ_ICU_MAJOR "${_icu_major}")
set(_icu_pkg "icudt${QUIZ_ICU_MAJOR}l") # the package name every data item is filed under
file(GLOB _icu_full "${QUIZ_ICU_SOURCE}/data/in/${_icu_pkg}.dat")
if(NOT _icu_full)
  message(FATAL_ERROR "${QUIZ_ICU_SOURCE}/data/in/${_icu_pkg}.dat is missing")
endif()

enable_language(C) # the data comes as a C array from genccode
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")

# Items of the linked-in data: the root break-iterator bundle and the rules the game opens, and
# the emoji properties the choice of a face reads.
set(QUIZ_ICU_BASE_ITEMS brkitr/root.res brkitr/char.brk brkitr/line.brk uemoji.icu)
# Dictionaries of line breaking (the scripts of Line_Break=SA that ICU has one for); the page's
# names for them are in web/dictionaries.js and tools/web/stage_site.py.
set(QUIZ_ICU_DICTIONARIES thaidict laodict khmerdict burmesedict)

set(_icu_data_dir "${CMAKE_BINARY_DIR}/icu-data")
set(_icu_extract "${_icu_data_dir}/items")
set(_icu_all_items ${QUIZ_ICU_BASE_ITEMS})
foreach(d ${QUIZ_ICU_DICTIONARIES})
  list(APPEND _icu_all_items brkitr/${d}.dict)
endforeach()
list(TRANSFORM _icu_all_items PREPEND "${_icu_extract}/" OUTPUT_VARIABLE _icu_item_files)
string(REPLACE ";" "\n" _icu_all_list "${_icu_all_items}")
# file(CONFIGURE) writes only on a change: an unchanged list must not remake the data.
file(CONFIGURE OUTPUT "${_icu_data_dir}/all.lst" CONTENT "${_icu_all_list}\n")
add_custom_command(
  OUTPUT ${_icu_item_files}
  COMMAND ${QUIZ_ICUPKG} -x "${_icu_data_dir}/all.lst" -d "${_icu_extract}" "${_icu_full}"
  DEPENDS "${_icu_full}" "${_icu_data_dir}/all.lst"
  COMMENT "ICU: the break-iterator items of ${_icu_pkg}.dat"
  VERBATIM)

# A package of some items, named as ICU's own so that lookups find them (icupkg files every item
# under the output's base name).
function(quiz_icu_package out_dir items)
  string(REPLACE ";" "\n" list_text "${items}")
  file(CONFIGURE OUTPUT "${out_dir}.lst" CONTENT "${list_text}\n")
  list(TRANSFORM items PREPEND "${_icu_extract}/" OUTPUT_VARIABLE deps)
  add_custom_command(
    OUTPUT "${out_dir}/${_icu_pkg}.dat"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
    COMMAND ${CMAKE_COMMAND} -E rm -f "${out_dir}/${_icu_pkg}.dat"
    # --ignore-deps: root.res names every rule and dictionary; only these are wanted here.
    COMMAND ${QUIZ_ICUPKG} -tl --ignore-deps new "${out_dir}/${_icu_pkg}.dat" -s "${_icu_extract}"
            -a "${out_dir}.lst"
    DEPENDS ${deps} "${out_dir}.lst"
    VERBATIM)
endfunction()

quiz_icu_package("${_icu_data_dir}/base" "${QUIZ_ICU_BASE_ITEMS}")
add_custom_command(
  OUTPUT "${_icu_data_dir}/base/${_icu_pkg}_dat.c"
  COMMAND ${QUIZ_GENCCODE} -q -d "${_icu_data_dir}/base" "${_icu_data_dir}/base/${_icu_pkg}.dat"
  DEPENDS "${_icu_data_dir}/base/${_icu_pkg}.dat"
  COMMENT "ICU: the linked-in break rules"
  VERBATIM)

# Site files: <build>/icu-data/site/<name>.dat, staged into assets/icu/ by tools/web/stage_site.py.
set(QUIZ_ICU_SITE_FILES)
foreach(d ${QUIZ_ICU_DICTIONARIES})
  quiz_icu_package("${_icu_data_dir}/${d}" "brkitr/${d}.dict")
  add_custom_command(
    OUTPUT "${_icu_data_dir}/site/${d}.dat"
    COMMAND ${CMAKE_COMMAND} -E copy "${_icu_data_dir}/${d}/${_icu_pkg}.dat" "${_icu_data_dir}/site/${d}.dat"
    DEPENDS "${_icu_data_dir}/${d}/${_icu_pkg}.dat"
    VERBATIM)
  list(APPEND QUIZ_ICU_SITE_FILES "${_icu_data_dir}/site/${d}.dat")
endforeach()
add_custom_target(icu_dictionaries ALL DEPENDS ${QUIZ_ICU_SITE_FILES})

# The linked-in data, a library of its own as the desktop's libicudata.
add_library(icudata STATIC "${_icu_data_dir}/base/${_icu_pkg}_dat.c")
# genccode names the array after the package; ICU looks for its linked-in data by the entry point.
target_compile_definitions(icudata PRIVATE "${_icu_pkg}_dat=icudt${QUIZ_ICU_MAJOR}_dat")
target_include_directories(icudata PRIVATE "${QUIZ_ICU_SOURCE}/common")

# The common library, as ICU's own build defines it for a static library. Third-party code: its own
# warnings are not ours to fix. Left out, as the page never uses them (11 KB of brotli): registering
# iterators of one's own, sentence-break exceptions and codepage converters (its text is UTF-8).
file(GLOB _icu_common_sources "${QUIZ_ICU_SOURCE}/common/*.cpp")
add_library(icuuc STATIC ${_icu_common_sources})
target_compile_definitions(icuuc
  PRIVATE U_COMMON_IMPLEMENTATION
  PUBLIC U_STATIC_IMPLEMENTATION U_ENABLE_DYLOAD=0 U_USING_ICU_NAMESPACE=0 U_CHARSET_IS_UTF8=1
         UCONFIG_NO_SERVICE=1 UCONFIG_NO_FILTERED_BREAK_ITERATION=1 UCONFIG_NO_CONVERSION=1)
target_compile_options(icuuc PRIVATE -w -Wno-error)
target_include_directories(icuuc SYSTEM PUBLIC "${QUIZ_ICU_SOURCE}/common")
target_link_libraries(icuuc PUBLIC icudata)
add_library(ICU::uc ALIAS icuuc)
