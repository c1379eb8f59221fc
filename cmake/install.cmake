# Installation: cmake --install build --prefix PREFIX
#
#   PREFIX/bin/                generator, checker, course
#   PREFIX/share/zerizo/       the three templates and the figure (SVG and PNG),
#                              and the student page zerizo.html when it is built
#   PREFIX/share/man/man1/     generator.1, checker.1, course.1
#   PREFIX/share/doc/zerizo/   navod.md (guide for teachers and students) with its
#                              picture of the student page, README.md, and the
#                              same guide and picture in docs/, where the
#                              README's links find them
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

# The student page is made by the WebAssembly build (preset web, web/); a
# native build installs the page of that build when there is one, so that
# its packages carry it.
set(ZERIZO_PAGE ${PROJECT_SOURCE_DIR}/build-web/bin/zerizo.html CACHE FILEPATH
    "The student page zerizo.html of the web build, installed when it exists")
install(FILES ${ZERIZO_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/zerizo OPTIONAL)

install(FILES
    ${PROJECT_SOURCE_DIR}/man/generator.1
    ${PROJECT_SOURCE_DIR}/man/checker.1
    ${PROJECT_SOURCE_DIR}/man/course.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(zerizo_documents ${PROJECT_SOURCE_DIR}/docs/navod.md ${PROJECT_SOURCE_DIR}/docs/zerizo_stranka.png)
install(FILES ${zerizo_documents} ${PROJECT_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README links docs/navod.md and docs/zerizo_stranka.png, as in the
# sources: the same two files in docs/ beside it, so that its links lead
# to them where it is installed too (a package holds no symbolic links:
# the ZIP for Windows could not).
install(FILES ${zerizo_documents} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
