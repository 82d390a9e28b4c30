# Batched compiles: the C++ sources of every target are compiled in batches,
# one compiler run per batch, so that each run parses the shared headers,
# loads the precompiled header and emits the inline code they share once for
# the whole batch instead of once per source. Each batch is a file in the
# build folder that includes its sources by their path in the source folder,
# found through an include folder of the batch alone that is searched after
# every other (so that every other include finds what it found before): the
# batch reads the same in every clone, so the compiler cache shares batches
# between clones, and the debug information names each source as before. A
# change to one source recompiles its batch only.
#
# A source is compiled on its own when it is generated, has compile settings
# of its own, or is marked SKIP_UNITY_BUILD_INCLUSION (with a comment saying
# why). A target's LUMERANT_BATCH_SIZE sets its batch size; 0 or 1 compiles
# its sources one by one.

# The sizes, measured on sources of a scene library and of its tests: a
# library's batch of sixteen takes a fifth of the compiler time of its sources
# one by one (eight: a third), and one of thirty-two a tenth less again; a test
# program's batch of eight a third, and one of sixteen an eighth less again. A
# larger batch makes the longest step longer, which bounds a many-core build's
# time, and recompiles more after a change to one source.
option(LUMERANT_BATCHES "Compile each target's sources in batches" ON)
set(LUMERANT_BATCH_SIZE 32 CACHE STRING "Sources per batch of the libraries and programs")
set(LUMERANT_TEST_BATCH_SIZE 16 CACHE STRING "Sources per batch of the test programs")

# Source settings that keep a source out of the batches: the batch is
# compiled with the target's settings only.
set(LUMERANT_SOURCE_SETTINGS COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
  SKIP_UNITY_BUILD_INCLUSION SKIP_PRECOMPILE_HEADERS GENERATED)

# lm_source_paths(<target> <variable>): the C++ sources of the source folder
# that the target compiles, by absolute path (none for a target that compiles
# nothing).
function(lm_source_paths target variable)
  set(paths)
  get_target_property(type ${target} TYPE)
  if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      if(NOT source MATCHES "\\$<")
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
        if(path MATCHES "\\.(cpp|cc|cxx)$" AND path MATCHES "^${CMAKE_SOURCE_DIR}/")
          list(APPEND paths ${path})
        endif()
      endif()
    endforeach()
  endif()
  set(${variable} ${paths} PARENT_SCOPE)
endfunction()

# lm_batch_sources(<target>): replaces the target's batchable sources by batches.
function(lm_batch_sources target)
  get_target_property(size ${target} LUMERANT_BATCH_SIZE)
  if(NOT size)
    set(size ${LUMERANT_BATCH_SIZE})
  endif()
  if(size LESS 2)
    return()
  endif()
  lm_source_paths(${target} paths)
  set(batchable)
  foreach(path ${paths})
    # A source two targets of one folder share is batched for both.
    get_source_file_property(batched ${path} TARGET_DIRECTORY ${target} LUMERANT_BATCHED)
    if(NOT batched)
      set(own_settings FALSE)
      foreach(setting ${LUMERANT_SOURCE_SETTINGS} HEADER_FILE_ONLY)
        get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${setting})
        if(value)
          set(own_settings TRUE)
        endif()
      endforeach()
      if(own_settings)
        continue()
      endif()
    endif()
    list(APPEND batchable ${path})
  endforeach()
  list(LENGTH batchable count)
  if(count LESS 2)
    return()
  endif()
  lm_write_batches(${target} ${size} ${batchable})
  set_source_files_properties(${batchable} TARGET_DIRECTORY ${target}
    PROPERTIES HEADER_FILE_ONLY ON LUMERANT_BATCHED ON)
  set_property(TARGET ${target} PROPERTY LUMERANT_BATCHED_SOURCES ${batchable})
endfunction()

# lm_write_batches(<target> <size> <source>...): writes the batches of the
# sources (absolute paths) and compiles them in the target.
function(lm_write_batches target size)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(batch_dir ${binary_dir}/${target}.batches)
  list(LENGTH ARGN count)
  set(batch_files)
  set(index 0)
  set(batch 0)
  set(content "")
  foreach(path ${ARGN})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR index "${index} + 1")
    math(EXPR in_batch "${index} % ${size}")
    if(in_batch EQUAL 0 OR index EQUAL count)
      set(batch_file ${batch_dir}/${target}_${batch}.cpp)
      # Written only when it changes, so that a new configuration recompiles nothing.
      file(CONFIGURE OUTPUT ${batch_file} CONTENT "${content}" @ONLY)
      list(APPEND batch_files ${batch_file})
      math(EXPR batch "${batch} + 1")
      set(content "")
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${batch_files})
  set_source_files_properties(${batch_files} TARGET_DIRECTORY ${target}
    PROPERTIES COMPILE_OPTIONS "-idirafter;${CMAKE_SOURCE_DIR}")
endfunction()

# lm_compile_shared_sources(<target>): a source that another target of the
# same folder batches is compiled no more by itself (the folder's sources share
# their settings); a target that did not batch it compiles it alone, from a
# batch of its own.
function(lm_compile_shared_sources target)
  lm_source_paths(${target} paths)
  get_target_property(own ${target} LUMERANT_BATCHED_SOURCES)
  set(alone)
  foreach(path ${paths})
    get_source_file_property(batched ${path} TARGET_DIRECTORY ${target} LUMERANT_BATCHED)
    if(batched AND NOT path IN_LIST own)
      list(APPEND alone ${path})
    endif()
  endforeach()
  if(alone)
    lm_write_batches(${target} 1 ${alone})
  endif()
endfunction()

# lm_batch_targets(<folder>): batches every target made in the folder and below it.
function(lm_batch_targets folder)
  lm_list_targets(${folder} targets)
  foreach(target ${targets})
    lm_batch_sources(${target})
  endforeach()
  foreach(target ${targets})
    lm_compile_shared_sources(${target})
  endforeach()
endfunction()

# lm_list_targets(<folder> <variable>): the targets made in the folder and below it.
function(lm_list_targets folder variable)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    lm_list_targets(${subfolder} below)
    list(APPEND targets ${below})
  endforeach()
  set(${variable} ${targets} PARENT_SCOPE)
endfunction()
