# Fails when a source of the platform layers is compiled with an include
# folder of the engine: the layers sit below the engine and must build
# without it. Run as: cmake -DCOMMANDS=<compile_commands.json>
#   -DSOURCE_DIR=<source folder> -DBINARY_DIR=<build folder> -P PlatformIncludes.cmake
# (the layers' batches of sources are compiled from the build folder).
file(READ "${COMMANDS}" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(platform_files 0)
set(failures "")
foreach(index RANGE ${last})
  string(JSON file GET "${commands}" ${index} file)
  if(NOT file MATCHES "^(${SOURCE_DIR}|${BINARY_DIR})/platform/")
    continue()
  endif()
  math(EXPR platform_files "${platform_files} + 1")
  string(JSON command GET "${commands}" ${index} command)
  if(command MATCHES "-I${SOURCE_DIR}/Kelvane2|-isystem ${SOURCE_DIR}/Kelvane2")
    list(APPEND failures "${file}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n  " failed)
  message(FATAL_ERROR "compiled with the engine's include folders:\n  ${failed}")
endif()
if(platform_files EQUAL 0)
  message(FATAL_ERROR "no platform sources in ${COMMANDS}")
endif()
message(STATUS "${platform_files} platform sources build without the engine's include folders")
