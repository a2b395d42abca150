# The layer libraries, bottom up. Static objects in them register factories, configuration values
# and action names, so every program links them whole: nothing unreferenced may be dropped.
set(SUNVALE_LAYERS platform quill framework kestrel game_base adventure hidden_object farm)

# sunvale_link(target scope items...): links items, taking each layer library whole.
function(sunvale_link target scope)
  set(items)
  foreach(item IN LISTS ARGN)
    set(type "")
    if(item IN_LIST SUNVALE_LAYERS AND TARGET ${item})
      get_target_property(type ${item} TYPE)
    endif()
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND items "$<LINK_LIBRARY:WHOLE_ARCHIVE,${item}>")
    else()
      list(APPEND items ${item})
    endif()
  endforeach()
  target_link_libraries(${target} ${scope} ${items})
endfunction()

# sunvale_luabind_sources(files...): sources that bring in luabind (directly or through the
# script globals header) compile alone, so its heavy headers never join a unity batch of other
# sources. Lua keeps userdata 8-byte aligned while luabind's instance records ask for 16, so under
# the sanitizers they also go without the alignment check, which would stop every binding call.
function(sunvale_luabind_sources)
  foreach(source IN LISTS ARGN)
    file(STRINGS ${source} uses REGEX "^#include (<luabind/|\"kestrel/script/script_global\\.h\")" LIMIT_COUNT 1)
    if(uses)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      if(SUNVALE_SANITIZE)
        set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -fno-sanitize=alignment)
      endif()
    endif()
  endforeach()
endfunction()

# Unity build: a target's sources are compiled SUNVALE_UNITY_BATCH at a time, each batch one
# translation unit, so the headers they share are parsed and their inline code compiled once a
# batch instead of once a file (it halved the compile work of the test build). File-local names
# (anonymous namespaces, statics, using-declarations) must therefore be unique within a layer's
# sources and within a layer's tests; a file that cannot share a batch sets
# SKIP_UNITY_BUILD_INCLUSION (see docs/architecture.md). 0 compiles every file alone. Measured on
# two cores, 64 sources a batch compiled the whole build in a sixth less time than 16 (the shared
# headers parsed and their inline code generated a quarter as often); a batch then takes under
# 2 GB. The cost is an edit's rebuild: a changed source recompiles the 63 beside it.
set(SUNVALE_UNITY_BATCH 64 CACHE STRING "Sources per unity translation unit (0: none)")

function(sunvale_unity target)
  if(SUNVALE_UNITY_BATCH GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SUNVALE_UNITY_BATCH})
    # In a batch every source is an included file, so a test fixture in an anonymous namespace
    # would draw GCC's warning meant for headers.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# Compile options for the layer libraries alone, after the build type's. scripts/test builds the
# layers at -Og with the sanitizers and leaves the tests at -O0: the scenarios spend most of their
# time in the layers' code, and inlined library templates (iterators, smart pointers, std::min)
# played them about a third faster for a fifth more compile of the layers; the tests' own code,
# a larger share of the compile, runs too little to pay for it.
set(SUNVALE_LAYER_OPTIONS "" CACHE STRING "Compile options of the layer libraries (a ;-list)")

# sunvale_layer(): one static library per layer, its sources found under its folder.
#
#   sunvale_layer(NAME quill DIR quill EXCLUDE kestrel properties_x DEPS platform PRIVATE_DEPS ...)
#
# Sources are every .cpp under src/<DIR>, less the sub-folders named in EXCLUDE (they belong to
# other layers), and less an executable's own files (main.cpp, program_allocation.cpp). New files
# join their layer on the next configure, so no list needs editing.
function(sunvale_layer)
  cmake_parse_arguments(L "" "NAME;DIR" "EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR}/src/${L_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.c)
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${root}/${ex}/")
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/(main|program_allocation)\\.cpp$")
  if(NOT sources)
    # A layer not yet begun: an interface target, so the layers above it still link.
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    sunvale_link(${L_NAME} INTERFACE ${L_DEPS})
    return()
  endif()
  sunvale_luabind_sources(${sources})
  add_library(${L_NAME} STATIC ${sources})
  target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  sunvale_link(${L_NAME} PUBLIC ${L_DEPS})
  target_link_libraries(${L_NAME} PRIVATE ${L_PRIVATE_DEPS})
  # A layer whose sources share heavy headers (luabind, say) lists them in its own pch.h. Light
  # headers stay out: measured here, a precompiled standard library or GoogleTest made builds
  # slower, also with the unity build (a test batch spent no less time with GoogleTest precompiled,
  # and the header itself took longer to build than a batch).
  if(EXISTS ${root}/pch.h)
    target_precompile_headers(${L_NAME} PRIVATE ${root}/pch.h)
  endif()
  target_compile_options(${L_NAME} PRIVATE ${SUNVALE_LAYER_OPTIONS})
  set_target_properties(${L_NAME} PROPERTIES LINKER_LANGUAGE CXX)
  sunvale_unity(${L_NAME})
endfunction()

# Tests run in shards: each test program is started a few times, every start running its share of
# the tests (GoogleTest's GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX), each CTest test of its own with
# a private home (tests/test_main.cpp). One process per test spent most of a run starting
# sanitized processes. A program gets one shard per SUNVALE_TESTS_PER_SHARD of its tests (as counted
# in its sources at configure time), so its shards stay short enough to share out over the cores.
set(SUNVALE_TESTS_PER_SHARD 60 CACHE STRING "Tests per CTest shard of a test program")

# sunvale_tests(): one GoogleTest executable for a layer, from tests/<DIR>/**/*_test.cpp.
#
#   sunvale_tests(NAME platform_tests DIR platform LAYER platform OWN_PROCESS "InstanceLock.*" ...)
#
# OWN_PROCESS lists GoogleTest filter patterns of the tests that need a process of their own (they
# crash a child, start a second copy, hold a lock, or leave process-wide state behind): each runs
# as a CTest test alone, as every test once did; the shards leave them out.
function(sunvale_tests)
  cmake_parse_arguments(T "" "NAME;DIR;LAYER" "EXCLUDE;OWN_PROCESS" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR}/tests/${T_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/*.cpp)
  foreach(ex IN LISTS T_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${root}/${ex}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(test_count 0)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} tests REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH tests count)
    math(EXPR test_count "${test_count} + ${count}")
  endforeach()
  if(NOT T_LAYER STREQUAL platform)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/log_in_home.cpp)
  endif()
  sunvale_luabind_sources(${sources})
  add_executable(${T_NAME} ${sources})
  sunvale_link(${T_NAME} PRIVATE ${T_LAYER} sunvale_test_main)
  # Shared helpers are included as "support/....h".
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  sunvale_unity(${T_NAME})
  # The tests' own code goes without UndefinedBehaviorSanitizer's null and alignment checks, a
  # fifth of its compile under the sanitizers: every fixture and assertion call was checked for a
  # null or misaligned object. The layers' own code keeps both checks (not a layer's inline code
  # where the linker keeps a test's copy of it), and AddressSanitizer still watches every access.
  if(SUNVALE_SANITIZE)
    target_compile_options(${T_NAME} PRIVATE -fno-sanitize=null,alignment)
  endif()
  # Without position independence the loader has no relocations to apply to the program, which
  # cuts each start by about a fifth.
  target_link_options(${T_NAME} PRIVATE -no-pie)
  target_compile_definitions(${T_NAME} PRIVATE
    SUNVALE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    SUNVALE_BINARY_DIR="${PROJECT_BINARY_DIR}")

  list(JOIN T_OWN_PROCESS ":" own_process)
  if(own_process)
    gtest_discover_tests(${T_NAME} TEST_FILTER "${own_process}" DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 300)
    set(shard_filter "--gtest_filter=-${own_process}")
  else()
    set(shard_filter "")
  endif()
  math(EXPR shards "(${test_count} + ${SUNVALE_TESTS_PER_SHARD} - 1) / ${SUNVALE_TESTS_PER_SHARD}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(test ${T_NAME}.shard${index})
    add_test(NAME ${test} COMMAND ${T_NAME} ${shard_filter})
    # A shard that ran no test fails: more shards than tests, or a filter that lost them.
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
      FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests from"
      TIMEOUT 1500)
  endforeach()
endfunction()
