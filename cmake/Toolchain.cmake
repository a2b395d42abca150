# Compiler flags, sanitizers and ccache shared by every target.
find_program(SUNVALE_CCACHE ccache)
if(SUNVALE_CCACHE)
  # pch_defines and time_macros let ccache serve sources built with a layer's precompiled header.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${SUNVALE_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${SUNVALE_CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter -Winvalid-pch)
# clang alone warns of a private member that nothing reads; the classes keep the members their
# data model lists (a screen's application, a control's owner) whether or not code reads them yet.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-Wno-unused-private-field)
endif()
# __FILE__ names a source relative to the tree ("src/quill/exception.cpp"), so the locations that
# errors log are the same on every machine and in every checkout.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
# scripts/test builds with warnings as errors, so none creeps back in.
option(SUNVALE_WERROR "Treat compiler warnings as errors" OFF)
if(SUNVALE_WERROR)
  add_compile_options(-Werror)
endif()

# lld links the programs (each takes every layer library whole) in half the time ld.bfd takes.
find_program(SUNVALE_LLD ld.lld)
if(SUNVALE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
add_compile_definitions(LUABIND_USE_CXX11 BOOST_BIND_GLOBAL_PLACEHOLDERS)

# The layer libraries are thin archives: they name their objects in the build folder instead of
# holding a second copy of them (a sanitizer build's objects are over a gigabyte). They are never
# installed or moved, so nothing needs the copy.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qc --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> q --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

if(SUNVALE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # A float converted to an integer that cannot hold it (a NaN or a huge value read from a file)
  # is undefined too, but UndefinedBehaviorSanitizer checks it only when asked.
  add_compile_options(-fsanitize=float-cast-overflow -fno-sanitize-recover=float-cast-overflow)
  # A failed UndefinedBehaviorSanitizer check traps where it stands instead of calling the runtime
  # to print what failed: a quarter less compile for the layers (the runtime's calls, and the
  # records of every check site they pass). AddressSanitizer's handle_sigill (set by the test main
  # and scripts/test) reports the trap with its stack, file and line; what is lost is the kind of
  # check and its values, and the dynamic type check (vptr), which needs the runtime.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fsanitize-undefined-trap-on-error)
  endif()
  add_link_options(-fsanitize=address,undefined)
  # GCC gives every global a redzone and registers it with AddressSanitizer at start-up, the
  # records of UndefinedBehaviorSanitizer's check sites too: some four million of them in the
  # largest test program, whose start went mostly to registering them and to the leak check
  # scanning their 260 MB. Without it, overflows of a global reached through a pointer go
  # unseen; an index past a global array's bound is still caught (-fsanitize=bounds).
  # The check of stack use after return is off at run time unless ASAN_OPTIONS turns it on, which
  # nothing here does; its instrumentation of every function with locals on the stack was still a
  # twentieth of the compile and of the code. Nothing is lost while the option stays off.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options("SHELL:--param asan-globals=0" "SHELL:--param asan-use-after-return=0")
  endif()
endif()

# Fuzzing builds give libFuzzer coverage of the layers too, not only of the fuzz entry points.
option(SUNVALE_FUZZ "Build the libFuzzer programs (needs clang)" OFF)
if(SUNVALE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SUNVALE_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
