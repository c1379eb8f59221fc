# The reading of web/page_contract.h that gives the page's script its
# table of values (web/page_contract.cmake): what it makes of a header,
# each form it refuses, and the script page.js held to the table.
#   cmake -DSOURCE=SOURCE_DIR -DSCRATCH=FOLDER -P page_contract_test.cmake
# Run with -DCASE_HEADER=H [-DCASE_SCRIPT=S] it is one reading of its own
# (a child process, since a refusal ends the whole script), which a case
# expects to fail.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../web/page_contract.cmake)

if(DEFINED CASE_HEADER)
  contract_read("${CASE_HEADER}" names values)
  if(DEFINED CASE_SCRIPT)
    file(READ "${CASE_SCRIPT}" script)
    contract_check_script("${script}" "${names}" "${CASE_SCRIPT}")
  endif()
  return()
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

function(fail what)
  message(SEND_ERROR "${what}")
endfunction()

# A header of the form the reading takes: negative values, comments, a
# leading zero, two enums, lines between them.
set(good_header "${SCRATCH}/good.h")
file(WRITE "${good_header}" "// enum Comment { no = 1 };
namespace x {
enum class First : int {
    zero = 0,
    minus = -2,  // a comment; with [brackets]
    // a line of comment
    padded = 07,
};

int between = 3;
enum class Second : int {
    only = 32768,
};
}
")
contract_read("${good_header}" names values)
contract_object("${names}" "${values}" object)
set(expected "{\"First\":{\"zero\":0,\"minus\":-2,\"padded\":7},\"Second\":{\"only\":32768}}")
if(NOT object STREQUAL expected)
  fail("the table of a good header is ${object}, not ${expected}")
endif()
contract_asserts("${names}" "${values}" asserts)
string(FIND "${asserts}" "static_assert(zerizo::page::script_value(zerizo::page::First::minus) == -2);" at)
if(at LESS 0)
  fail("the asserts of a good header lack First::minus: ${asserts}")
endif()

# Runs one reading in a child; it must fail, with `reason` in its words.
function(expect_refusal what header_text script_text reason)
  string(MAKE_C_IDENTIFIER "${what}" id)
  file(WRITE "${SCRATCH}/${id}.h" "${header_text}")
  set(arguments -DCASE_HEADER=${SCRATCH}/${id}.h)
  if(NOT script_text STREQUAL "")
    file(WRITE "${SCRATCH}/${id}.js" "${script_text}")
    list(APPEND arguments -DCASE_SCRIPT=${SCRATCH}/${id}.js)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} ${arguments} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake wraps the words of an error at blanks.
  string(REGEX REPLACE "[ \t\r\n]+" " " err "${err}")
  if(code EQUAL 0)
    fail("${what}: read without a refusal")
  elseif(NOT err MATCHES "${reason}")
    fail("${what}: refused for another reason than '${reason}': ${err}")
  endif()
endfunction()

set(one "enum class Made : int {\n    made = 0,\n};\n")
expect_refusal("a plain enum" "enum Made {\n    made = 0,\n};\n" "" "not of the form")
expect_refusal("another underlying type" "enum class Made : unsigned {\n    made = 0,\n};\n" "" "not of the form")
expect_refusal("a computed value" "enum class Made : int {\n    made = 1 + 1,\n};\n" "" "not a value")
expect_refusal("a hex value" "enum class Made : int {\n    made = 0x10,\n};\n" "" "not a value")
expect_refusal("a value without its comma" "enum class Made : int {\n    made = 0\n};\n" "" "not a value")
expect_refusal("two values on a line" "enum class Made : int {\n    a = 0, b = 1,\n};\n" "" "not a value")
expect_refusal("a name twice" "enum class Made : int {\n    made = 0,\n    made = 1,\n};\n" "" "twice")
expect_refusal("an enum not closed" "enum class Made : int {\n    made = 0,\n" "" "not closed")
expect_refusal("an empty enum" "enum class Made : int {\n};\n" "" "no value")
expect_refusal("no enum" "int x = 0;\n" "" "no enum")
expect_refusal("an unknown value" "${one}" "if (x === CONTRACT.Made.nade) y();\n" "CONTRACT.Made.nade")
expect_refusal("an unknown enum" "${one}" "f(CONTRACT.Mad);\n" "CONTRACT.Mad")
expect_refusal("a computed name" "${one}" "f(CONTRACT[\"Made\"].made);\n" "computed name")

# The page's own script and header: every name the script uses is in the
# table, and no call of the module and no comparison of what one returned
# is left with a bare number.
contract_read("${SOURCE}/web/page_contract.h" names values)
file(READ "${SOURCE}/web/page.js" script)
contract_check_script("${script}" "${names}" "web/page.js")
string(REGEX MATCHALL "(_page_[a-z_]+|[^A-Za-z_]output)\\([ \t]*-?[0-9][^)]*\\)" bare_calls "${script}")
string(REGEX MATCHALL "(made|whole|status|drawn)[ \t]*(===|!==|==|!=|>=|<=|<|>)[ \t]*-?[0-9]+" bare_results "${script}")
if(bare_calls OR bare_results)
  fail("web/page.js exchanges bare numbers with the module: ${bare_calls} ${bare_results}")
endif()
string(FIND "${script}" "{/*zerizo:CONTRACT*/}" marker)
if(marker LESS 0)
  fail("web/page.js has no place for the table")
endif()
