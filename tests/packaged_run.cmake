# Installs the build under a fresh prefix, checks what the package holds, then runs the installed
# program from an unrelated folder with a fresh home: it must find its content in the prefix and
# give the scenario's expected dump (written where it was started, its path being relative).
#
# cmake -DBUILD=<build folder> -DWORK=<scratch folder> -DSCENARIO=<scenario folder> -P packaged_run.cmake
foreach(needed BUILD WORK SCENARIO)
  if(NOT DEFINED ${needed})
    message(FATAL_ERROR "packaged_run.cmake needs -D${needed}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

foreach(installed bin/sun_vale bin/bass.so bin/fmod.so bin/j2k-codec.so share/sunvale/publisher/publisher.xml
                  share/sunvale/data/logos/logo_0.png share/applications/sunvale.desktop
                  share/icons/hicolor/48x48/apps/sunvale.png share/icons/hicolor/256x256/apps/sunvale.png)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "the package lacks ${installed}")
  endif()
endforeach()
file(READ "${prefix}/share/applications/sunvale.desktop" entry)
foreach(line "Exec=sun_vale" "Icon=sunvale" "Type=Application")
  string(FIND "${entry}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}:\n${entry}")
  endif()
endforeach()

set(home "${WORK}/home")
set(elsewhere "${WORK}/elsewhere")
file(MAKE_DIRECTORY "${home}/run" "${elsewhere}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/data XDG_CONFIG_HOME=${home}/config
          XDG_STATE_HOME=${home}/state XDG_RUNTIME_DIR=${home}/run SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          "${prefix}/bin/sun_vale" --scenario "${SCENARIO}" --dump dump.txt
  WORKING_DIRECTORY "${elsewhere}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  TIMEOUT 600)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${result}):\n${output}")
endif()
file(READ "${home}/state/sunvale/sun_vale.log" log)
string(FIND "${log}" "Data folder: ${prefix}/share/sunvale\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed program did not take its content from the prefix:\n${log}")
endif()
string(FIND "${log}" "The window has no icon" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the installed program did not find its window icon:\n${log}")
endif()
file(READ "${elsewhere}/dump.txt" dump)
file(READ "${SCENARIO}/expected.txt" expected)
if(NOT dump STREQUAL expected)
  message(FATAL_ERROR "the installed program's dump differs from ${SCENARIO}/expected.txt:\n${dump}")
endif()
# Kept for a look after a failure only: the package holds a copy of all the content.
file(REMOVE_RECURSE "${WORK}")
