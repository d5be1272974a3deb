# The fuzz build (`make fuzz`, WAMELO_FUZZ): the main tree's own layers, compiled by clang with
# the fuzzer's coverage instrumentation and the sanitizers, so that each harness links the
# libraries the program is made of rather than a list of their files. Included by the top
# CMakeLists before the layers.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz harnesses need clang (CXX=clang++), found ${CMAKE_CXX_COMPILER_ID}")
endif()
if(WAMELO_SANITIZE)
  message(FATAL_ERROR "WAMELO_FUZZ brings its own sanitizers; leave WAMELO_SANITIZE off")
endif()

# Without the function-type check: clang 14 cannot assemble its prologue data in a coroutine
# split beside the fuzzer's coverage tables ("Cannot represent a difference across sections").
set(WAMELO_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined)
set(WAMELO_FUZZ_IGNORELIST ${CMAKE_CURRENT_LIST_DIR}/sanitizer-ignore.txt)
add_compile_options(-g -O1 -fno-omit-frame-pointer ${WAMELO_FUZZ_SANITIZERS}
                    -fsanitize-ignorelist=${WAMELO_FUZZ_IGNORELIST} -fsanitize=fuzzer-no-link)
add_link_options(${WAMELO_FUZZ_SANITIZERS})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WAMELO_FUZZ_IGNORELIST})
# The compiler cache hashes the ignore list's contents too: an object built before a change
# to the list is never served after it.
if(WAMELO_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_EXTRAFILES=${WAMELO_FUZZ_IGNORELIST} ${WAMELO_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_EXTRAFILES=${WAMELO_FUZZ_IGNORELIST} ${WAMELO_CCACHE})
endif()
