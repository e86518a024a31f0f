# cpack -G DEB and cpack -G TGZ (in a Release build): the install of
# cmake/Install.cmake as a Debian package, tarnel_VERSION_ARCH.deb under
# /usr with its Depends from dpkg-shlibdeps, and as a tarball that runs
# wherever it is unpacked. Both hold stripped programs and modules, and the
# documents Debian asks of a package (lintian checks them): the copyright
# file, data/copyright, which names the licence of every shipped model file;
# a changelog; and the one lintian override, for the GBK model files.
set(TARNEL_CONTACT "tarnel developers <tarnel@tarnel.example.org>")
# The date of the changelog's entry for this version.
set(TARNEL_CHANGELOG_DATE "Mon, 04 Jan 2027 00:00:00 +0000")

install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# A native package's changelog is changelog.gz, compressed with -9 and
# without a time stamp, so that the package comes out the same each time.
configure_file(cmake/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9nc ${CMAKE_BINARY_DIR}/changelog OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES cmake/tarnel.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tarnel)

set(CPACK_PACKAGE_NAME tarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Chinese and English lexical analysis: segmentation, POS tagging, tokenization")
set(CPACK_PACKAGE_CONTACT ${TARNEL_CONTACT})
set(CPACK_PACKAGE_INSTALL_DIRECTORY tarnel)
set(CPACK_GENERATOR TGZ)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
# The synopsis is the summary above; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The tarnel program, its tools and tarnel-serve, the static library with
its headers, CMake and pkg-config files, the full-text search extensions for
SQLite and PostgreSQL 15, and the shipped models under /usr/share/tarnel.")

# The Debian package also holds the PostgreSQL extension, under the server's
# directories (the tarball, which is unpacked anywhere, does not).
if(TARGET tarnel_postgres)
  set(TARNEL_CPACK_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/;${CMAKE_BINARY_DIR};${PROJECT_NAME};postgres;/")
  configure_file(cmake/CPackOptions.cmake.in ${CMAKE_BINARY_DIR}/CPackOptions.cmake @ONLY)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackOptions.cmake)
endif()

include(CPack)
