# The WebAssembly build (preset web): Debian's emscripten, whose toolchain
# file sets EMSCRIPTEN. Included by the top-level list after project().
#
# The libraries of the generator, the checker and the course's reading of a
# sheet are built for wasm32 with the C++ standard library alone (no
# emscripten ports, which would download); their unit tests and the
# every-assignment digest run under node (CMAKE_CROSSCOMPILING_EMULATOR).
#
# Every compile and link of the build runs with this environment:
#  EM_CACHE        the system libraries of emscripten, built once from its
#                  sources into a folder of this build, so that nothing is
#                  written to (or needs to be writable in) /usr/share;
#  EM_FROZEN_CACHE empty: that folder may be filled (Debian freezes its own);
#  NODE_PATH       where Debian's node-acorn lies, for emscripten's JS passes;
#  NODE_OPTIONS    --no-experimental-fetch where node has fetch (18 and
#                  later): the JS of emscripten 3.1 then reads files through
#                  node's fs, as it expects to in node.
# The configure checks themselves ran with the environment of cmake, and
# with Debian's frozen cache they only read it.
set(ZERIZO_EM_CACHE ${CMAKE_BINARY_DIR}/emcache CACHE PATH
    "The emscripten cache of this build (system libraries, built on first use)")
file(MAKE_DIRECTORY ${ZERIZO_EM_CACHE})

find_program(ZERIZO_NODE NAMES node nodejs REQUIRED)
execute_process(COMMAND ${ZERIZO_NODE} --no-experimental-fetch -e 0
                RESULT_VARIABLE node_without_fetch OUTPUT_QUIET ERROR_QUIET)
set(zerizo_em_environment
  EM_CACHE=${ZERIZO_EM_CACHE} EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs)
if(node_without_fetch EQUAL 0)
  list(APPEND zerizo_em_environment NODE_OPTIONS=--no-experimental-fetch)
endif()
if(NOT EXISTS /usr/share/nodejs/acorn)
  message(FATAL_ERROR "emscripten needs acorn for its JS passes, which was not found in "
    "/usr/share/nodejs (Debian package node-acorn).")
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER env ${zerizo_em_environment})
set(CMAKE_CXX_LINKER_LAUNCHER env ${zerizo_em_environment})
set(CMAKE_C_COMPILER_LAUNCHER env ${zerizo_em_environment})
set(CMAKE_C_LINKER_LAUNCHER env ${zerizo_em_environment})

# Every program of this build (the tests and the page's module) may grow its
# memory: the digest holds the six files of an assignment at a time, the
# page a sheet that a student loads. Exceptions are neither thrown nor
# caught by the libraries; emscripten's default (no catching) stays.
add_link_options(-sALLOW_MEMORY_GROWTH=1)

# The link options of a program run under node (the tests): it ends with
# the exit code of its main and reads and writes the files of the machine,
# not an in-memory file system.
set(ZERIZO_NODE_LINK_OPTIONS -sEXIT_RUNTIME=1 -sNODERAWFS=1 -sENVIRONMENT=node)
