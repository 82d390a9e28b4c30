# Installing Lumerant as a desktop program (cmake --install) and its Debian
# package (cpack). The folders below the prefix are the GNU ones set in the
# top CMakeLists.txt: the program in bin, the updater and the crash handler in
# libexec/lumerant, the libraries loaded at run time in lib/lumerant, and the
# read-only content (catalogue, pictures, resources, scene kits) in
# share/lumerant, with the desktop's menu entry, icons and metadata. The
# content is what the build has made so far: a package holds every scene when
# the whole tree was built.

set(LUMERANT_VERSION 1.6.0)
set(LUMERANT_WEB_DOMAIN orvella.example)
set(desktop_source ${CMAKE_SOURCE_DIR}/resources/Desktop)

function(lm_install_program)
  # Run paths from each installed program and library to the library folder.
  file(RELATIVE_PATH program_to_libraries /${LUMERANT_INSTALL_PROGRAM_DIR} /${LUMERANT_INSTALL_LIBRARY_DIR})
  file(RELATIVE_PATH companions_to_libraries /${LUMERANT_INSTALL_COMPANION_DIR} /${LUMERANT_INSTALL_LIBRARY_DIR})
  set_target_properties(Lumerant PROPERTIES INSTALL_RPATH "$ORIGIN/${program_to_libraries}")
  set_target_properties(LumerantUpdater LumerantCrashHandler PROPERTIES
    INSTALL_RPATH "$ORIGIN/${companions_to_libraries}")
  set(libraries LumerantScenesLibrary LumerantPreviewVideo LumerantCrashHandlerGui Platformbass)
  set_target_properties(${libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")

  install(TARGETS Lumerant RUNTIME DESTINATION ${LUMERANT_INSTALL_PROGRAM_DIR})
  install(TARGETS LumerantUpdater LumerantCrashHandler RUNTIME DESTINATION ${LUMERANT_INSTALL_COMPANION_DIR})
  install(TARGETS ${libraries} LIBRARY DESTINATION ${LUMERANT_INSTALL_LIBRARY_DIR} NAMELINK_SKIP)

  install(FILES ${LUMERANT_BIN_DIR}/Wallpapers.plist ${LUMERANT_BIN_DIR}/Tags.plist ${LUMERANT_BIN_DIR}/TagGroups.plist
    DESTINATION ${LUMERANT_INSTALL_CONTENT_DIR})
  install(DIRECTORY ${LUMERANT_BIN_DIR}/Wallpapers ${LUMERANT_BIN_DIR}/Images
    DESTINATION ${LUMERANT_INSTALL_CONTENT_DIR})
  # The preview videos kept in the sources, when there are any.
  install(DIRECTORY ${LUMERANT_BIN_DIR}/video DESTINATION ${LUMERANT_INSTALL_CONTENT_DIR} OPTIONAL)
  install(DIRECTORY ${LUMERANT_BIN_DIR}/Resources DESTINATION ${LUMERANT_INSTALL_CONTENT_DIR}
    PATTERN SceneKits.txt EXCLUDE)
  # Each scene kit becomes the installed content of its catalogue entries
  # ("Content/<product id>", linked to the kit's files below "Resources"),
  # which the program takes where the user has downloaded none of his own.
  install(CODE "
    set(content \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LUMERANT_INSTALL_CONTENT_DIR}/Content\")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env BUILD_DIR=${CMAKE_BINARY_DIR} CONTENT_DIR=\${content}
        KIT_LINKS=../../Resources bash ${CMAKE_SOURCE_DIR}/scripts/install-scene-kits.sh
      RESULT_VARIABLE result)
    if(result)
      message(FATAL_ERROR \"Installing the scene kits as content failed.\")
    endif()")

  # The menu entry names the program where this installation puts it.
  install(CODE "
    set(LUMERANT_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${LUMERANT_INSTALL_PROGRAM_DIR}/Lumerant\")
    set(LUMERANT_APPLICATION_ID ${LUMERANT_APPLICATION_ID})
    configure_file(${desktop_source}/Lumerant.desktop.in
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${LUMERANT_APPLICATION_ID}.desktop\"
      @ONLY)")
  configure_file(${desktop_source}/Lumerant.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/Desktop/${LUMERANT_APPLICATION_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/Desktop/${LUMERANT_APPLICATION_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # The program's icon (the one its window and tray show), drawn by the build.
  foreach(size 16 24 32 48 256)
    install(FILES ${CMAKE_BINARY_DIR}/Lumerant/Screensaver/Icons/101/${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${LUMERANT_APPLICATION_ID}.png)
  endforeach()
endfunction()
# After the scenes library, which is made at the end of the configuration.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lm_install_program)

# lm_program_targets(<dir> <out>): the targets the default build makes in
# <dir> and below it, but for the tests' folder and the targets of tests
# (their programs and the data that only they read).
function(lm_program_targets dir out)
  set(result)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT excluded AND NOT target MATCHES "Test")
      list(APPEND result ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    if(NOT subdirectory STREQUAL "${CMAKE_SOURCE_DIR}/tests")
      lm_program_targets(${subdirectory} more)
      list(APPEND result ${more})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# LumerantProgram: what the program needs to run from the build folder and to
# be installed (the three programs, their libraries, the scene kits, the
# catalogue and the resources, with the tools that write them), without the
# tests and the benchmarks; scripts/run-lumerant.sh builds it alone.
function(lm_add_program_target)
  lm_program_targets(${CMAKE_SOURCE_DIR} targets)
  add_custom_target(LumerantProgram)
  add_dependencies(LumerantProgram ${targets})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lm_add_program_target)

# The Debian package: the install above below /usr. Its dependencies are the
# packages of the libraries the installed files link (found by
# dpkg-shlibdeps) and of those the programs load by name when first needed.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumerant)
set(CPACK_PACKAGE_VERSION ${LUMERANT_VERSION})
set(CPACK_PACKAGE_VENDOR Orvella)
set(CPACK_PACKAGE_CONTACT "Orvella <support@${LUMERANT_WEB_DOMAIN}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Real-time 3D scenes as desktop wallpaper and screen saver")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs and libraries without their debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-2.0-0, libcurl4, libzip4, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, fonts-dejavu-core")
include(CPack)
