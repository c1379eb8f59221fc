# The layers of course/ include only what is below them: base/ (files,
# CSV, HTML text) nothing of the course but itself, sheet/ (one returned
# sheet) base/, pages/ (the HTML pages) base/ and sheet/; none of them
# make/, check/ or cli/, which stand on top and pass the pages plain data.
# Each source's includes in quotes, and those in angle brackets of a
# course/ folder, must begin with a folder its layer may take. The reading
# is first held to a scratch tree of known faults, then run over the
# sources.
#   cmake -DSOURCE=SOURCE_DIR -DSCRATCH=FOLDER -P layering_test.cmake
cmake_minimum_required(VERSION 3.25)

# A layer, then the folders that its sources may include from.
set(layers
  "course/base|common/,course/base/"
  "course/sheet|common/,generator/,checker/,course/base/,course/sheet/"
  "course/pages|common/,generator/,checker/,course/base/,course/sheet/,course/pages/")

# The includes under `root` that their layer may not take, each as
# "FILE: PATH" with FILE relative to `root`, in `out`.
function(layer_faults root out)
  set(faults)
  foreach(layer_rule IN LISTS layers)
    string(REPLACE "|" ";" rule "${layer_rule}")
    list(GET rule 0 layer)
    list(GET rule 1 allowed)
    string(REPLACE "," ";" allowed "${allowed}")
    file(GLOB_RECURSE sources LIST_DIRECTORIES false
         "${root}/${layer}/*.h" "${root}/${layer}/*.cpp")
    list(SORT sources)
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH name "${root}" "${source}")
      file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*).*" "\\1;\\2" include
               "${line}")
        list(GET include 0 quote)
        list(GET include 1 path)
        if(quote STREQUAL "<" AND NOT path MATCHES "^course/")
          continue()  # a header of the system or of a library
        endif()
        set(taken FALSE)
        foreach(folder IN LISTS allowed)
          string(FIND "${path}" "${folder}" at)
          if(at EQUAL 0)
            set(taken TRUE)
          endif()
        endforeach()
        if(NOT taken)
          list(APPEND faults "${name}: ${path}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

# The reading held to a tree of known faults: an include of each upper
# layer, by its full path, by a relative one and in angle brackets, in
# each form of spacing; beside them includes every layer may take, and
# lines that only look like an include.
file(REMOVE_RECURSE "${SCRATCH}")
file(WRITE "${SCRATCH}/course/pages/report.h"
  "#include <string>\n"
  "#include \"course/base/html_text.h\"\n"
  "#include \"course/sheet/feedback.h\"\n"
  "#include \"generator/assignment.h\"\n"
  "#include \"course/check/gradebook.h\"\n"
  "  #  include \"../make/roster.h\"\n"
  "#include <course/cli/run_course.h>\n"
  "// #include \"course/check/commented.h\"\n"
  "const char* text = \"#include \\\"course/make/in_a_string.h\\\"\";\n")
file(WRITE "${SCRATCH}/course/sheet/judgement.cpp"
  "#include \"course/sheet/slips.h\"\n"
  "#include\"course/pages/class_report.h\"\n")
file(WRITE "${SCRATCH}/course/base/csv.cpp"
  "#include \"course/base/csv.h\"\n"
  "#include \"common/file_facts.h\"\n"
  "#include \"generator/assignment.h\"\n")
file(WRITE "${SCRATCH}/course/check/gradebook.cpp"
  "#include \"course/pages/class_report.h\"\n")
layer_faults("${SCRATCH}" found)
set(expected
  "course/base/csv.cpp: generator/assignment.h"
  "course/sheet/judgement.cpp: course/pages/class_report.h"
  "course/pages/report.h: course/check/gradebook.h"
  "course/pages/report.h: ../make/roster.h"
  "course/pages/report.h: course/cli/run_course.h")
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " found_lines "${found}")
  message(FATAL_ERROR "the reading of the includes found in the scratch tree:\n  ${found_lines}")
endif()

layer_faults("${SOURCE}" found)
if(found)
  string(REPLACE ";" "\n  " found_lines "${found}")
  message(FATAL_ERROR "includes that their layer may not take:\n  ${found_lines}")
endif()
