# cpack -G DEB and cpack -G TGZ (in a Release build): the install of
# cmake/Install.cmake as a Debian package, tarnel_VERSION_ARCH.deb under
# /usr with its Depends from dpkg-shlibdeps, and as a tarball that runs
# wherever it is unpacked.
set(CPACK_PACKAGE_NAME tarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Chinese and English lexical analysis: segmentation, POS tagging, tokenization")
set(CPACK_PACKAGE_CONTACT "tarnel developers <tarnel@localhost>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tarnel)
set(CPACK_GENERATOR TGZ)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
# The synopsis is the summary above; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The tarnel program, its tools and tarnel-serve, the static library with
its headers, CMake and pkg-config files, and the shipped models under
/usr/share/tarnel.")

include(CPack)
