# Shared build settings and helpers of the project.

# Floating point: no contraction into fused multiply-add, no fast-math, no -march=native,
# so that values narrow and round where the code says they do.
add_compile_options(-ffp-contract=off -fno-fast-math)
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-multichar)
if(Z_WERROR)
  add_compile_options(-Werror)
  # GCC 12 at -O3 reports overlapping copies inside std::string's own appends and inserts
  # (GCC bug 105329): the warning stays, but it stops no build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-error=restrict)
  endif()
endif()
if(Z_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(Z_FUZZ)
  # Coverage instrumentation for every library the fuzz targets link.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Clang only: GCC 12 reports false bounds warnings inside the standard headers once they come
# from a precompiled header, which -Werror turns into failures.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(z_test_pch_default ON)
else()
  set(z_test_pch_default OFF)
endif()
option(Z_TEST_PCH "Precompile GoogleTest's headers once per test binary" ${z_test_pch_default})

set(Z_TEST_FLAGS "" CACHE STRING "Compile options added last to the test binaries' own files")

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Adds each listed folder that has a CMakeLists.txt; folders appear as the layers are built.
function(z_add_existing_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Adds every immediate sub-folder that has a CMakeLists.txt, in name order.
function(z_add_all_subdirs)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(dir IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# The test suites that drive the program's real window on the X display. They time their
# gestures by the clock, so the test command runs them one at a time after the rest
# (`ctest -L display`); each is one CTest test a case, whatever Z_TEST_SHARDS says.
set(Z_DISPLAY_SUITES DesktopWindow DesktopWithoutDisplay FileBrowserDesktop FileDialogsDesktop
    EditFieldsDesktopTest GalleryProgramOnDisplay OpenRecentMenuOnDisplay PlacesListDesktop ProgramOnDisplay
    ScriptsMenuDisplayTest ToolbarDesktopTest ToolbarWindowDesktop XdndDragTest SDLHostTest
    CACHE STRING "GoogleTest suites that drive a real window on the X display")
# 0: every test case is a CTest test of its own, found by discovery when CTest runs.
# N > 0: each test binary runs as N shards of its cases (GoogleTest's own sharding), one
# CTest test a shard, so thousands of short cases do not each pay a process start and, in
# sanitizer builds, the sanitizers' set-up and leak check. Binaries marked ISOLATED keep a
# process a case: their cases start the program itself.
set(Z_TEST_SHARDS 0 CACHE STRING "Shards a test binary runs in (0: one CTest test a case)")

# z_add_gtest(<name> SOURCES ... LIBS ... [LABELS ...] [ENV ...] [ISOLATED])
# One GoogleTest binary, registered with CTest test by test, or shard by shard (see
# Z_TEST_SHARDS). Discovery runs when CTest runs, so building never executes a test binary
# (it may need a display).
function(z_add_gtest name)
  cmake_parse_arguments(T "ISOLATED" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # The test files themselves are never fuzzed: they skip the fuzzers' coverage
  # instrumentation, and take the flags of Z_TEST_FLAGS last (the test command compiles
  # them at -O0, cheaper to compile, while the code they test keeps the build's level).
  if(Z_FUZZ)
    target_compile_options(${name} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  if(Z_TEST_FLAGS)
    target_compile_options(${name} PRIVATE ${Z_TEST_FLAGS})
  endif()
  # GoogleTest's and GoogleMock's headers cost most of a small test file's compile time
  # (about three quarters under the sanitizers), so each binary parses them once.
  if(Z_TEST_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  # Tests that read the project's sources find them without the launcher's environment.
  target_compile_definitions(${name} PRIVATE Z_CONFIGURED_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The test environment goes through `cmake -E env` as the test's launcher, since a list
  # given as a test property does not survive test discovery.
  set(launcher ${CMAKE_COMMAND} -E env Z_SOURCE_DIR=${PROJECT_SOURCE_DIR} ${T_ENV})
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${launcher}")
  set(display "")
  foreach(suite IN LISTS Z_DISPLAY_SUITES)
    string(APPEND display "${suite}.*:")
  endforeach()
  set(labels ${T_LABELS})
  if(Z_TEST_SHARDS GREATER 0 AND NOT T_ISOLATED)
    math(EXPR last "${Z_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      set(test "${name}/shard-${shard}")
      add_test(NAME ${test} COMMAND ${launcher} GTEST_TOTAL_SHARDS=${Z_TEST_SHARDS}
               GTEST_SHARD_INDEX=${shard} $<TARGET_FILE:${name}> --gtest_filter=-${display})
      set_tests_properties(${test} PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                           TIMEOUT 1500)
      if(labels)
        set_tests_properties(${test} PROPERTIES LABELS "${labels}")
      endif()
    endforeach()
  else()
    set(props "")
    if(labels)
      list(APPEND props LABELS "${labels}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      TEST_FILTER "-${display}"
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES ${props} TIMEOUT 300)
  endif()
  # One label only: discovery hands the properties on as a flat list.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_FILTER "${display}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES LABELS display TIMEOUT 300)
endfunction()

# z_add_fuzzer(<name> SOURCES ... LIBS ... [CORPUS dir] [NOT_IN_CI reason])
# A libFuzzer target; scripts/fuzz.sh runs every target listed in fuzzers.txt, one line a
# target: name, seed corpus (an absolute path, or "-" for none) and "ci" or "manual".
# CORPUS is taken relative to the project's root when it is not absolute. A target with
# NOT_IN_CI stays out of the CI run (fuzz.sh runs it when named) until the reason is gone.
function(z_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS;NOT_IN_CI" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  set(corpus "-")
  if(F_CORPUS)
    get_filename_component(corpus "${F_CORPUS}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
    if(NOT IS_DIRECTORY "${corpus}")
      message(FATAL_ERROR "fuzz target ${name}: no seed corpus at ${corpus}")
    endif()
  endif()
  set(run ci)
  if(F_NOT_IN_CI)
    set(run manual)
  endif()
  file(APPEND ${PROJECT_BINARY_DIR}/fuzzers.txt "${name}\t${corpus}\t${run}\n")
endfunction()
