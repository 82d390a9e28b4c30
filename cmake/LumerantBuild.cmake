# Shared build settings: compiler cache, warnings, dependencies and the
# precompiled headers that every library reuses.

# The compiler cache is set up by the build itself, so that every clone of the
# project shares hits with every other on the same machine: paths below the
# source folder are hashed relative to it, the working folder is left out of
# the hash, and precompiled headers are accepted (the cache still hashes the
# headers' contents and every flag, so an object built from other headers or
# flags is never handed back).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(LUMERANT_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
    CCACHE_NOHASHDIR=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${LUMERANT_COMPILER_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${LUMERANT_COMPILER_LAUNCHER})
endif()

include(LumerantBatches)

# An optimised build with debug information carries line tables and function
# names only: enough for backtraces, crash reports, sanitizer reports and
# profiles. Full descriptions of every variable and type (most of which an
# optimised build shows as optimised out anyway) cost a third of the compiler's
# time on the scenes' and the engine's sources. The Debug build type keeps them
# for a debugger session.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)

# -fPIC comes last on every command line so that libraries, executables and the
# precompiled headers they share agree on it.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Winvalid-pch -fPIC)

# The fuzz build (scripts/fuzz.sh): clang, and every library built with
# AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage, so
# that the fuzz targets under tests/fuzz see faults wherever they happen.
# The vptr check stays off: OGRE's singleton template casts to the derived
# class inside the base's constructor, in every engine singleton.
option(LUMERANT_FUZZ "Build the fuzz targets with clang and the sanitizers" OFF)
if(LUMERANT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LUMERANT_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=vptr -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# lld links in parallel; the build falls back to the default linker without it.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld LUMERANT_HAVE_LLD)
if(LUMERANT_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Programs keep their debug information compressed: a test program links the
# full debug information of every library it uses, and compressed it takes
# less than half the disk (debuggers and symbolizers read it as it is).
check_linker_flag(CXX -Wl,--compress-debug-sections=zlib LUMERANT_HAVE_COMPRESSED_DEBUG)
if(LUMERANT_HAVE_COMPRESSED_DEBUG)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

# Archives are thin: they name the objects beside them instead of holding a
# second copy of each (about a third of the build folder); the linker reads
# the objects themselves.
foreach(language C CXX)
  set(CMAKE_${language}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${language}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# Imported targets are seen in every folder: the scenes library (Lumerant/Scenes)
# links what each scene library links.
set(CMAKE_FIND_PACKAGE_TARGETS_GLOBAL ON)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OGRE 1.12 REQUIRED CONFIG)
# Found here so that Qt's targets are seen in every folder: the compiled-in
# resources of a library are linked by whoever links that library.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)

# Qt sources share one precompiled header, built once and reused by every Qt
# target; a target that cannot reuse it (other flags) still compiles. Engine
# and plain C++ sources include what they use instead: measured on the engine's
# sources, loading a large precompiled header into every compile cost a third
# more CPU time than parsing each file's own OGRE headers. The scenes' test
# sources are another matter: each parses the test framework, the JSON library
# and the same OGRE scene classes (and Qt, in a family's tests), and their own
# headers ("enginetest", "scenetest" with Qt) take about a quarter off each
# one's compile.
set(LUMERANT_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)

# The test programs' own sources are optimised less than the libraries they
# test (which keep the build type's level): measured on test sources of the
# engine, the scenes and the program, -O1 takes a fifth off each one's compile,
# and the code they run under test is the libraries'.
set(LUMERANT_TEST_PROGRAM_OPTIONS $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1>)

# lm_use_pch(<target> qt|qttest|enginetest|scenetest|none); the first target of
# a kind makes its header where it is called, with that folder's flags (the
# tests' for the test kinds, with the test programs' options: "qttest" is the
# Qt header compiled as the test programs are).
function(lm_use_pch target kind)
  if(kind STREQUAL "none")
    return()
  elseif(kind STREQUAL "qt" OR kind STREQUAL "qttest")
    set(header QtPch.h)
    set(libraries Qt6::Core Qt6::Gui Qt6::Widgets)
  elseif(kind STREQUAL "enginetest")
    set(header EngineTestPch.h)
    set(libraries GTest::gtest GTest::gmock nlohmann_json::nlohmann_json OgreMain)
  elseif(kind STREQUAL "scenetest")
    set(header SceneTestPch.h)
    set(libraries Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest GTest::gmock nlohmann_json::nlohmann_json OgreMain)
  else()
    message(FATAL_ERROR "unknown precompiled header kind ${kind}: qt, qttest, enginetest, scenetest or none")
  endif()
  if(NOT TARGET lm_pch_${kind})
    add_library(lm_pch_${kind} STATIC ${LUMERANT_PCH_DIR}/Empty.cpp)
    target_precompile_headers(lm_pch_${kind} PRIVATE ${LUMERANT_PCH_DIR}/${header})
    target_link_libraries(lm_pch_${kind} PRIVATE ${libraries})
    if(kind MATCHES "test$")
      target_compile_options(lm_pch_${kind} PRIVATE ${LUMERANT_TEST_PROGRAM_OPTIONS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM lm_pch_${kind})
endfunction()

# lm_add_library(<name> <pch kind> SOURCES ... ) : one static library per subsystem.
function(lm_add_library name kind)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  lm_use_pch(${name} ${kind})
endfunction()

# lm_add_scene(<Name> SOURCES ... [PCH qt|none]) : the one static library of a
# scene family, made in <products folder>/<Name>/CMakeLists.txt (see
# Lumerant/Products/README.md). Every family is reached from the products
# folder as its one include root ("<Name>/<Part>/<Class>.h", "Common/..."),
# never by bare file name; beside its application and host classes, a
# family's classes live in namespace <Name>3D: all scenes link into one
# program, where two global classes of the same name would silently share
# one definition. The library links the scene framework (Common), the scene
# host base and the engine, and joins the program; the tests in
# tests/Lumerant/Products/<Name>/ become <Name>Tests.
function(lm_add_scene name)
  cmake_parse_arguments(ARG "" "PCH" "SOURCES" ${ARGN})
  if(NOT ARG_PCH)
    set(ARG_PCH none)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  get_filename_component(products_root ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${name} PUBLIC ${products_root})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON)
  target_link_libraries(${name} PUBLIC LumerantProductsCommon LumerantProductsEffects LumerantSceneHost KelvaneEngine)
  lm_use_pch(${name} ${ARG_PCH})
  set_property(GLOBAL APPEND PROPERTY LUMERANT_SCENES ${name})
endfunction()

# lm_stage_resources(<target> <source folder> <folder> [FILES <file>...]) :
# copies every file below the source folder (or only the files named) into
# the program folder's "Resources/<folder>/" at build time (the custom target
# <target>, part of every build), where hosts and tests find them
# ("Resources/Base/...", "Resources/<Family>/...").
function(lm_stage_resources target source destination)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  if(ARG_FILES)
    set(files ${ARG_FILES})
  else()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*)
  endif()
  set(staged_files)
  foreach(file ${files})
    set(staged ${LUMERANT_BIN_DIR}/Resources/${destination}/${file})
    add_custom_command(OUTPUT ${staged}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source}/${file} ${staged}
      DEPENDS ${source}/${file}
      VERBATIM)
    list(APPEND staged_files ${staged})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${staged_files})
endfunction()

# lm_add_scene_kit(<Family> WRITER <program> OUTPUTS <file>... [HOSTS <host class>...] [DATA <file>...])
# Runs the family's kit writer (tools/<Family>Packs) at build time into the
# program folder's "Resources/<Family>/" (beside the family's staged files
# from resources/<Family>/), naming the files it writes; the target
# <Family>Kit. The folder is the family's content kit: the factory smoke
# test installs it as the hosted content of each host class named, and the
# family's tests wait for it to be written. DATA names the installed files the
# writer reads (public maps and catalogues), so that a new version of their
# package writes the kit again.
function(lm_add_scene_kit family)
  cmake_parse_arguments(ARG "" "WRITER" "OUTPUTS;HOSTS;DATA" ${ARGN})
  set(kit_dir ${LUMERANT_BIN_DIR}/Resources/${family})
  list(TRANSFORM ARG_OUTPUTS PREPEND ${kit_dir}/ OUTPUT_VARIABLE outputs)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${kit_dir}
    COMMAND ${ARG_WRITER} ${kit_dir}
    DEPENDS ${ARG_WRITER} ${ARG_DATA}
    COMMENT "Writing the ${family} scene kit"
    VERBATIM)
  add_custom_target(${family}Kit ALL DEPENDS ${outputs})
  set_property(GLOBAL APPEND PROPERTY LUMERANT_SCENE_KIT_TARGETS ${family}Kit)
  set_property(GLOBAL APPEND PROPERTY LUMERANT_SCENE_DATA_${family} ${family}Kit)
  foreach(host ${ARG_HOSTS})
    set_property(GLOBAL APPEND PROPERTY LUMERANT_SCENE_KITS "${host}=${kit_dir}")
  endforeach()
endfunction()

# lm_scene_tests(<Family> [HTTP] [DATA <target>...] [LIBS <library>...])
# What the family's tests (<Family>Tests) need beyond what every family's
# tests get (the family, the scene harness, the scene-file writer, OpenAL,
# its kit): the loopback HTTP server, targets that write data they read,
# further libraries.
function(lm_scene_tests family)
  cmake_parse_arguments(ARG "HTTP" "" "DATA;LIBS" ${ARGN})
  if(ARG_HTTP)
    list(APPEND ARG_LIBS lm_http_test_support)
  endif()
  set_property(GLOBAL APPEND PROPERTY LUMERANT_SCENE_TEST_LIBS_${family} ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY LUMERANT_SCENE_DATA_${family} ${ARG_DATA})
endfunction()

# lm_add_button_pictures(<target> <resource name> <picture stem>...)
# Draws the "<stem>@2x.png" button pictures with MakeButtonPictures at build
# time and builds them into the target's resources under ":/Lumerant/Buttons/".
function(lm_add_button_pictures target resource)
  set(buttons_dir ${CMAKE_CURRENT_BINARY_DIR}/Buttons)
  list(TRANSFORM ARGN PREPEND ${buttons_dir}/ OUTPUT_VARIABLE files)
  list(TRANSFORM files APPEND @2x.png)
  add_custom_command(OUTPUT ${files}
    COMMAND MakeButtonPictures ${buttons_dir} ${ARGN}
    DEPENDS MakeButtonPictures
    COMMENT "Drawing the button pictures of ${target}"
    VERBATIM)
  qt_add_resources(${target} ${resource} PREFIX "/Lumerant" BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${files})
endfunction()
