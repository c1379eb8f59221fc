# Installation: cmake --install build --prefix PREFIX
#
#   PREFIX/bin/                generator, checker, course
#   PREFIX/share/zerizo/       the three templates and the figure (SVG and PNG)
#   PREFIX/share/man/man1/     generator.1, checker.1, course.1
#   PREFIX/share/doc/zerizo/   navod.md (guide for teachers and students), README.md
#
# A program whose target does not exist in this tree is simply left out, so
# configuring never fails because of a missing program.
include(GNUInstallDirs)

foreach(program generator checker course)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES
    ${PROJECT_SOURCE_DIR}/data/zerizo_1.txt
    ${PROJECT_SOURCE_DIR}/data/zerizo_2.txt
    ${PROJECT_SOURCE_DIR}/data/zerizo_3.txt
    ${PROJECT_SOURCE_DIR}/data/figure.svg
    ${PROJECT_SOURCE_DIR}/data/figure.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zerizo)

install(FILES
    ${PROJECT_SOURCE_DIR}/man/generator.1
    ${PROJECT_SOURCE_DIR}/man/checker.1
    ${PROJECT_SOURCE_DIR}/man/course.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/docs/navod.md ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
