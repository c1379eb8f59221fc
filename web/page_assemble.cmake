# Puts the page together: the shell page.html with its styles, its script,
# the wasm module (JavaScript with the wasm as base64) and the figure put
# in place of the marker comments, into one file.
#   cmake -DSHELL= -DSTYLE= -DSCRIPT= -DMODULE= -DFIGURE= -DOUTPUT= -P page_assemble.cmake
file(READ "${SHELL}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
file(READ "${MODULE}" module)
file(READ "${FIGURE}" figure)

# The figure as inline SVG: from its <svg> element on, without the XML
# prolog and the comment in front of it.
string(FIND "${figure}" "<svg" svg_at)
if(svg_at LESS 0)
  message(FATAL_ERROR "${FIGURE} holds no <svg> element")
endif()
string(SUBSTRING "${figure}" ${svg_at} -1 figure)

# A script text must not hold "</script", which would end its element.
foreach(part module script)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</script" closing)
  if(NOT closing LESS 0)
    message(FATAL_ERROR "the ${part} of the page holds </script")
  endif()
endforeach()

foreach(pair "STYLE;style" "FIGURE;figure" "MODULE;module" "SCRIPT;script")
  list(GET pair 0 marker)
  list(GET pair 1 part)
  set(comment "<!--zerizo:${marker}-->")
  string(FIND "${page}" "${comment}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${SHELL} has no ${comment}")
  endif()
  string(REPLACE "${comment}" "${${part}}" page "${page}")
endforeach()
file(WRITE "${OUTPUT}.new" "${page}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
