# Where the shipped models are installed, as two places need it: the public
# header tarnel/InstalledModels.h and the PostgreSQL extension's default.
# In the build tree the header names the configured prefix's models;
# TARNEL_INSTALLED_MODELS_CODE, run by an install(CODE), sets
# TARNEL_INSTALLED_MODELS_DIR to those of the prefix that the install goes
# to (under cpack, which installs with DESTDIR, the package's prefix).
set(TARNEL_INSTALLED_MODELS_DIR ${CMAKE_INSTALL_FULL_DATADIR}/tarnel/data/)
configure_file(cmake/InstalledModels.h.in ${PROJECT_BINARY_DIR}/include/tarnel/InstalledModels.h @ONLY)
set(TARNEL_INSTALLED_MODELS_CODE "
  set(TARNEL_INSTALLED_MODELS_DIR \"${CMAKE_INSTALL_DATADIR}/tarnel/data/\")
  if(NOT IS_ABSOLUTE \"\${TARNEL_INSTALLED_MODELS_DIR}\")
    set(TARNEL_INSTALLED_MODELS_DIR \"\${CMAKE_INSTALL_PREFIX}/\${TARNEL_INSTALLED_MODELS_DIR}\")
  endif()")
