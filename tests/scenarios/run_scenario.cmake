# Runs one scenario folder with the program in a fresh home folder and checks that its dump meets
# the "check" lines of the folder's input.txt (the program holds them and ends with status 4 when
# one fails) and equals the folder's expected.txt, the dump of an earlier run. With the
# environment variable SUNVALE_UPDATE_SCENARIOS set to 1, expected.txt is written instead, from a
# dump that meets its checks and that a second run, in a home of its own, gave byte for byte: a
# dump is recorded only once two runs agree on it. (scripts/stress-scenarios plays them the hard
# way, one busy core and slowed workers each.)
# -DSLOW_WORKERS_MS=N runs it once with every worker slowed by N ms a pass
# (SUNVALE_SLOW_WORKERS_MS), compared with expected.txt and never written to it.
# When the checks fail, WORK/checks_failed.txt holds what the program said.
#
# cmake -DPROGRAM=<sun_vale> -DSCENARIO=<folder> -DWORK=<scratch folder> -DDATA=<data folder> -P run_scenario.cmake
foreach(needed PROGRAM SCENARIO WORK DATA)
  if(NOT DEFINED ${needed})
    message(FATAL_ERROR "run_scenario.cmake needs -D${needed}=...")
  endif()
endforeach()

# A folder's args.txt, when there is one, holds further program arguments, separated by blanks.
set(extra_arguments "")
if(EXISTS "${SCENARIO}/args.txt")
  file(READ "${SCENARIO}/args.txt" extra_arguments)
  string(STRIP "${extra_arguments}" extra_arguments)
  separate_arguments(extra_arguments UNIX_COMMAND "${extra_arguments}")
endif()

set(updating FALSE)
if("$ENV{SUNVALE_UPDATE_SCENARIOS}" STREQUAL "1" AND NOT DEFINED SLOW_WORKERS_MS)
  set(updating TRUE)
endif()
# A comparison with expected.txt already holds this run against another; a rewrite has nothing
# to hold its dump against but a second run.
set(runs 1)
if(updating)
  set(runs 1 2)
endif()
set(slow_workers "")
if(DEFINED SLOW_WORKERS_MS)
  set(slow_workers SUNVALE_SLOW_WORKERS_MS=${SLOW_WORKERS_MS})
endif()

# A sanitizer build records the stack of every allocation and free, 30 frames deep unless asked:
# a tenth of a scenario's time went to walking and storing them. Five frames still name the code
# that allocated a leaked or misused block; a run by hand with the default shows the whole stack.
# What the sanitizers find is the same; options set by the caller come after, so theirs hold.
set(sanitizer_options "ASAN_OPTIONS=malloc_context_size=5")
if(NOT "$ENV{ASAN_OPTIONS}" STREQUAL "")
  string(APPEND sanitizer_options ":$ENV{ASAN_OPTIONS}")
endif()

file(REMOVE_RECURSE "${WORK}")
foreach(run IN LISTS runs)
  set(home "${WORK}/home${run}")
  file(MAKE_DIRECTORY "${home}/run")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/data XDG_CONFIG_HOME=${home}/config
            XDG_STATE_HOME=${home}/state XDG_RUNTIME_DIR=${home}/run SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            ${sanitizer_options} ${slow_workers} "${PROGRAM}" --data "${DATA}" --scenario "${SCENARIO}" --dump "${WORK}/dump${run}.txt"
            ${extra_arguments}
    WORKING_DIRECTORY "${home}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    TIMEOUT 900)
  if(result EQUAL 4)
    # The checks stand in input.txt, so no rewrite of expected.txt passes a flow that lost them.
    # The program's own words go to a marker of their own too: scripts/break-scenarios reads its
    # verdict there, never from this message.
    file(WRITE "${WORK}/checks_failed.txt" "${output}")
    message(FATAL_ERROR "${SCENARIO}: the dump fails the checks of its input.txt (it is neither compared with "
                        "nor written to expected.txt; the dump: ${WORK}/dump${run}.txt):\n${output}")
  endif()
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run} of ${SCENARIO} failed (${result}):\n${output}")
  endif()
  file(READ "${WORK}/dump${run}.txt" dump${run})
endforeach()

set(expected_file "${SCENARIO}/expected.txt")
if(updating)
  if(NOT dump1 STREQUAL dump2)
    message(FATAL_ERROR "two runs of ${SCENARIO} gave different dumps:\n--- first\n${dump1}--- second\n${dump2}")
  endif()
  file(WRITE "${expected_file}" "${dump1}")
  message(STATUS "rewrote ${expected_file}")
  return()
endif()
if(NOT EXISTS "${expected_file}")
  message(FATAL_ERROR "${expected_file} is missing; SUNVALE_UPDATE_SCENARIOS=1 ctest -R Scenario writes it.\nThe dump:\n${dump1}")
endif()
file(READ "${expected_file}" expected)
if(NOT dump1 STREQUAL expected)
  # The difference goes out as it stands, unwrapped.
  find_program(diff_program diff)
  if(diff_program)
    execute_process(COMMAND "${diff_program}" -u "${expected_file}" "${WORK}/dump1.txt")
  endif()
  message(FATAL_ERROR "${SCENARIO}: the dump differs from expected.txt (SUNVALE_UPDATE_SCENARIOS=1 ctest -R Scenario "
                      "rewrites it when the change is intended)")
endif()
