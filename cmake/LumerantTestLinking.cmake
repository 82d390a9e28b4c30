# The test programs link the project's libraries as shared libraries beside
# them, instead of each program holding its own copy of every library it uses
# with that library's debug information. The libraries are compiled exactly as
# before (same targets, same flags: the compiler cache keeps its hits); only
# the tests' link changes:
# - every project library a test target reaches (outside tests/) is linked
#   whole into a shared library that must resolve every symbol itself: an
#   archive that no other library links into a library of its own,
#   "lib<Name>Shared.so" (the updater's and the crash handler's libraries
#   compile some of the same sources), every other into LumerantLibraries;
# - every such library, and every project interface target on the way, gets a
#   twin interface target "lm_linked_<name>" with the same usage requirements
#   and the twins of its own links, which links the shared library instead of
#   the archive;
# - the targets under tests/ link the twins in place of the originals, so each
#   compiles with the include folders, definitions and options it had before,
#   in the same order, and finds the shared libraries through an $ORIGIN run
#   path (imported targets that a twin names are therefore made global).
# The programs, their scenes library and the tools link as before.
option(LUMERANT_SHARED_TEST_LIBRARIES "Link the test programs against shared libraries of the project's libraries" ON)

# lm_all_targets(<out> <folder>) : the build-system targets of a folder and
# every folder below it.
function(lm_all_targets out folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    lm_all_targets(below ${subfolder})
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# lm_link_item_target(<item> <out>) : the project target a link item names
# (through $<LINK_ONLY:...> and aliases), or nothing.
function(lm_link_item_target item out)
  string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" name "${item}")
  set(${out} "" PARENT_SCOPE)
  if(NOT name MATCHES "^[A-Za-z0-9_.+-]+$" OR NOT TARGET ${name})
    return()
  endif()
  get_target_property(aliased ${name} ALIASED_TARGET)
  if(aliased)
    set(name ${aliased})
  endif()
  get_target_property(imported ${name} IMPORTED)
  if(NOT imported)
    set(${out} ${name} PARENT_SCOPE)
  endif()
endfunction()

# lm_twinned(<target> <out>) : whether a project target gets a twin: a static,
# object or interface library outside tests/ (but for the precompiled-header
# holders, which nothing links).
function(lm_twinned target out)
  get_target_property(type ${target} TYPE)
  get_target_property(folder ${target} SOURCE_DIR)
  if(type MATCHES "^(STATIC|OBJECT|INTERFACE)_LIBRARY$" AND NOT folder MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)"
     AND NOT target MATCHES "^lm_pch_")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# lm_twin_links(<links> <out>) : a list of link items with every twinned
# target replaced by its twin, $<LINK_ONLY:...> kept.
function(lm_twin_links links out)
  set(result)
  foreach(item IN LISTS links)
    lm_link_item_target("${item}" target)
    if(target)
      lm_twinned(${target} twinned)
      if(twinned)
        if(item MATCHES "^\\$<LINK_ONLY:")
          set(item "$<LINK_ONLY:lm_linked_${target}>")
        else()
          set(item lm_linked_${target})
        endif()
      endif()
    endif()
    list(APPEND result "${item}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# lm_add_shared_archives(<name> ARCHIVES <archive>... LINKS <item>...) : a
# shared library of the archives' whole contents, which links the items after
# them (so that what the archives need comes in its order) and must resolve
# every symbol.
function(lm_add_shared_archives name)
  cmake_parse_arguments(ARG "" "" "ARCHIVES;LINKS" ${ARGN})
  set(no_sources ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${no_sources} CONTENT "// This library is linked from the project's archives alone.\n")
  add_library(${name} SHARED ${no_sources})
  set(whole "LINKER:--whole-archive")
  foreach(archive ${ARG_ARCHIVES})
    list(APPEND whole $<TARGET_FILE:${archive}>)
    # Named only in the link options, an archive would be no input of the
    # link: the link waits for each archive and runs again when one changes.
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${archive}>)
  endforeach()
  list(APPEND whole "LINKER:--no-whole-archive")
  target_link_options(${name} PRIVATE ${whole})
  target_link_options(${name} PRIVATE "LINKER:--no-undefined")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set_property(TARGET ${name} PROPERTY BUILD_RPATH_USE_ORIGIN ON)
endfunction()

function(lm_link_tests_to_shared_libraries)
  lm_all_targets(targets ${CMAKE_SOURCE_DIR})
  set(test_targets)
  foreach(target ${targets})
    get_target_property(folder ${target} SOURCE_DIR)
    get_target_property(type ${target} TYPE)
    if(folder MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)" AND NOT type STREQUAL "UTILITY")
      list(APPEND test_targets ${target})
    endif()
  endforeach()

  # Every twinned target the tests reach, and of those the archives.
  set(pending)
  foreach(target ${test_targets})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${target} ${property})
      if(links)
        list(APPEND pending ${links})
      endif()
    endforeach()
  endforeach()
  set(twinned_targets)
  set(archives)
  list(LENGTH pending left)
  while(left GREATER 0)
    list(POP_FRONT pending item)
    list(LENGTH pending left)
    lm_link_item_target("${item}" target)
    if(NOT target OR target IN_LIST twinned_targets)
      continue()
    endif()
    lm_twinned(${target} twinned)
    if(NOT twinned)
      continue()
    endif()
    list(APPEND twinned_targets ${target})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND archives ${target})
    endif()
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
      list(LENGTH pending left)
    endif()
  endwhile()

  # The archives that no other library links each make a shared library of
  # their own (two programs' libraries may compile the same sources), on top
  # of LumerantLibraries, which holds the rest.
  set(linked_archives)
  foreach(target ${twinned_targets})
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS links)
      lm_link_item_target("${item}" linked)
      if(linked AND NOT linked STREQUAL target)
        list(APPEND linked_archives ${linked})
      endif()
    endforeach()
  endforeach()
  set(shared_archives)
  set(own_archives)
  foreach(archive ${archives})
    if(archive IN_LIST linked_archives)
      list(APPEND shared_archives ${archive})
    else()
      list(APPEND own_archives ${archive})
    endif()
  endforeach()
  lm_add_shared_archives(LumerantLibraries ARCHIVES ${shared_archives} LINKS ${shared_archives})
  foreach(archive ${own_archives})
    get_target_property(links ${archive} INTERFACE_LINK_LIBRARIES)
    set(twin_links)
    if(links)
      lm_twin_links("${links}" twin_links)
    endif()
    lm_add_shared_archives(${archive}Shared ARCHIVES ${archive} LINKS ${twin_links})
  endforeach()

  set(usage_properties INTERFACE_INCLUDE_DIRECTORIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES
    INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_FEATURES INTERFACE_PRECOMPILE_HEADERS
    INTERFACE_SOURCES INTERFACE_AUTOUIC_OPTIONS INTERFACE_LINK_OPTIONS INTERFACE_LINK_DIRECTORIES
    INTERFACE_LINK_DEPENDS INTERFACE_POSITION_INDEPENDENT_CODE)
  foreach(target ${twinned_targets})
    add_library(lm_linked_${target} INTERFACE)
    foreach(property ${usage_properties})
      get_target_property(value ${target} ${property})
      if(NOT value STREQUAL "value-NOTFOUND")
        set_property(TARGET lm_linked_${target} PROPERTY ${property} "${value}")
      endif()
    endforeach()
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    set(twin_links)
    if(links)
      lm_twin_links("${links}" twin_links)
    endif()
    # An archive's own objects and compiled-in resources come with the shared
    # library; an object library's objects, which no archive holds, come with
    # its twin.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "OBJECT_LIBRARY")
      list(APPEND twin_links "$<TARGET_OBJECTS:${target}>")
    elseif(type STREQUAL "STATIC_LIBRARY")
      list(FILTER twin_links EXCLUDE REGEX "TARGET_OBJECTS")
      if(target IN_LIST own_archives)
        list(APPEND twin_links "$<LINK_ONLY:${target}Shared>")
      else()
        list(APPEND twin_links "$<LINK_ONLY:LumerantLibraries>")
      endif()
    endif()
    set_property(TARGET lm_linked_${target} PROPERTY INTERFACE_LINK_LIBRARIES "${twin_links}")
  endforeach()

  foreach(target ${test_targets})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${target} ${property})
      if(links)
        lm_twin_links("${links}" twin_links)
        set_property(TARGET ${target} PROPERTY ${property} "${twin_links}")
      endif()
    endforeach()
    set_property(TARGET ${target} PROPERTY BUILD_RPATH_USE_ORIGIN ON)
    # A test program exports its symbols, so that an object the program and a
    # shared library both define (the static of an inline function in a
    # header, a template's static member) is one object for both, as it was
    # when the program held every library. A link option, not ENABLE_EXPORTS,
    # which would add a definition to every compile.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE "LINKER:--export-dynamic")
    endif()
  endforeach()
endfunction()

# Included from the tests' folder, the last one added: the call comes at the
# end of the top folder, after every test target is made and after the calls
# that the other folders put off to then to link more of the project's
# libraries into tests (the main window's, the crash handler's), which would
# otherwise bring a second copy of a library the shared one already holds.
# The fuzz build (scripts/fuzz.sh) links its targets as before, whole with the
# sanitizers' runtime.
if(LUMERANT_SHARED_TEST_LIBRARIES AND NOT LUMERANT_FUZZ)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lm_link_tests_to_shared_libraries)
endif()
