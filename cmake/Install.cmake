# cmake --install: the programs, the library with its headers, a CMake
# package (find_package(tarnel) gives tarnel::tarnel), a pkg-config file and
# the shipped models under share/tarnel/.
include(CMakePackageConfigHelpers)

install(TARGETS tarnel ${TARNEL_TOOL_EXES} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tarnel_core EXPORT tarnelTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/tarnel DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The installed headers name the models of the prefix that the install goes
# to, so that a program built against them finds these models.
install(CODE "${TARNEL_INSTALLED_MODELS_CODE}
  configure_file(\"${PROJECT_SOURCE_DIR}/cmake/InstalledModels.h.in\"
    \"${PROJECT_BINARY_DIR}/installed/InstalledModels.h\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_INCLUDEDIR}/tarnel\"
    TYPE FILE FILES \"${PROJECT_BINARY_DIR}/installed/InstalledModels.h\")")
install(EXPORT tarnelTargets NAMESPACE tarnel:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/tarnel)

configure_package_config_file(cmake/tarnelConfig.cmake.in ${CMAKE_BINARY_DIR}/tarnelConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/tarnel)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/tarnelConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/tarnelConfig.cmake ${CMAKE_BINARY_DIR}/tarnelConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/tarnel)

# The pkg-config file finds the tree from its own place in it.
file(RELATIVE_PATH TARNEL_PREFIX_FROM_PC ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" TARNEL_PREFIX_FROM_PC "${TARNEL_PREFIX_FROM_PC}")
configure_file(cmake/tarnel.pc.in ${CMAKE_BINARY_DIR}/tarnel.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/tarnel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnel/data
  PATTERN "README.md" EXCLUDE PATTERN "copyright" EXCLUDE)
install(FILES data/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnel RENAME MODELS.md)
install(DIRECTORY models/gsdsimp/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnel/models/gsdsimp)
# Its links name the files of data/ beside it, which the install keeps.
install(DIRECTORY models/fast/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnel/models/fast)
