# Writes a C++ source of static_asserts, one a value of web/page_contract.h
# as page_contract.cmake reads it for the page's script: compiled into the
# module, it stops the build when that reading and the compiler see
# another value.
#   cmake -DHEADER=page_contract.h -DOUTPUT=file.cpp -P page_contract_asserts.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/page_contract.cmake)
contract_read("${HEADER}" names values)
contract_asserts("${names}" "${values}" asserts)
file(WRITE "${OUTPUT}.new" "// Made by web/page_contract_asserts.cmake from web/page_contract.h; not to be edited.
#include \"web/page_contract.h\"

${asserts}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
