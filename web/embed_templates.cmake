# Writes a C++ source that holds the bytes of the three templates:
#   cmake -DOUTPUT=file.cpp -DTEMPLATES="t1;t2;t3" -P embed_templates.cmake
# Every byte goes in as a number, so any byte of a template (CR, 0x1A,
# codes above 127) comes through unchanged.
set(arrays "")
set(views "")
set(n 0)
foreach(path IN LISTS TEMPLATES)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "constexpr char template_${n}[] = {${bytes} '\\0'};\n")
  string(APPEND views "        std::string_view(template_${n}, ${size}),\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made by web/embed_templates.cmake from data/; not to be edited.
#include \"web/page_templates.h\"

namespace zerizo::page {

namespace {

${arrays}
}  // namespace

const std::array<std::string_view, 3>& templates()
{
    static const std::array<std::string_view, 3> all = {
${views}    };
    return all;
}

}  // namespace zerizo::page
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
