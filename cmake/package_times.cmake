# Run by cpack after the installation into its staging folder and before
# the archive is made (CPACK_PRE_BUILD_SCRIPTS): every file and folder takes
# the time SOURCE_DATE_EPOCH, when it is set, so that the time stamps in the
# package are those of the sources and not of the build.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: ${epoch}")
endif()
find_program(touch_program touch REQUIRED)
file(GLOB_RECURSE entries LIST_DIRECTORIES TRUE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(SORT entries)
# touch -d @SECONDS sets the time without following symbolic links (-h).
execute_process(COMMAND ${touch_program} -h -d "@${epoch}" ${entries}
                        "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
                COMMAND_ERROR_IS_FATAL ANY)
