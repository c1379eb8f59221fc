# Packages: cpack in a configured build folder (or cpack --preset NAME).
#
#   Linux:    zerizo-VERSION-Linux-ARCH.tar.gz and zerizo_VERSION_ARCH.deb
#   Windows:  zerizo-VERSION-win64.zip
#
# Each holds what cmake/install.cmake installs, in the same layout (bin/,
# share/zerizo/, share/doc/zerizo/, share/man/man1/); course finds the
# templates in share/zerizo beside its bin/ folder wherever the package is
# unpacked. The presets release and release-windows build them with
# ZERIZO_STATIC=ON. The archives take their time stamps from
# SOURCE_DATE_EPOCH when it is set, so that two builds give the same bytes.
set(CPACK_PACKAGE_NAME zerizo)
set(CPACK_PACKAGE_VENDOR "zerizo")
set(CPACK_PACKAGE_CONTACT "zerizo maintainers <zerizo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Assignments of the electric field of charges: generator, checker and course")
set(CPACK_PACKAGE_DESCRIPTION
    "generator makes the assignment of a key word (sheet and solution), checker\n\
checks a filled-in sheet against its solution, and course makes, collects and\n\
grades the assignments of a whole class.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_times.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR "TGZ;DEB")
  if(CMAKE_SYSTEM_PROCESSOR)
    set(CPACK_SYSTEM_NAME "Linux-${CMAKE_SYSTEM_PROCESSOR}")
  endif()
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
  endif()
  if(NOT ZERIZO_STATIC)
    # Programs linked to the system's libraries need them at run time.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
endif()

include(CPack)
