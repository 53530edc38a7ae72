# Build helpers shared by every module.

include(GoogleTest)

# The fuzz build: every object carries libFuzzer's coverage hooks and the sanitizers; only the
# fuzz programs link libFuzzer itself. The undefined-behaviour check "function" is left out: clang
# 14 cannot emit it for coroutines together with the coverage hooks.
if(PLINDOR_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# The sanitizer build leaves global variables unguarded: guarding them pads every one of the
# undefined-behaviour checker's per-check descriptors with a red zone and a relocation, which made
# each test program linking the game over 250 MB larger. Heap, stack and every undefined-behaviour
# check stay on.
# Its Debug build optimises lightly (-O1), as the sanitizers' authors advise: the end-to-end
# sessions ran twelve times slower than in the normal build at -O0.
if(PLINDOR_SANITIZE)
    string(APPEND CMAKE_C_FLAGS_DEBUG " -O1")
    string(APPEND CMAKE_CXX_FLAGS_DEBUG " -O1")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    # GCC's may-be-uninitialized analysis reports false positives inside libstdc++'s std::function
    # and std::regex under the sanitizers' instrumentation; the normal build keeps the warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(--param=asan-globals=0 -Wno-maybe-uninitialized)
    endif()
    add_link_options(-fsanitize=address,undefined)
endif()

# A build keeps its size on disk small, since about twenty programs link the whole game: debug
# information is stored compressed (read by gdb and the sanitizers' reports as it is), and a static
# library refers to its objects instead of holding a second copy of them.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz PLINDOR_HAS_GZ)
if(PLINDOR_HAS_GZ)
    add_compile_options(-gz)
    add_link_options(-gz)
endif()
execute_process(COMMAND ${CMAKE_AR} --version OUTPUT_VARIABLE PLINDOR_AR_VERSION ERROR_QUIET)
if(PLINDOR_AR_VERSION MATCHES "GNU ar")
    foreach(lang C CXX)
        set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
        set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
    endforeach()
endif()

# The environment of every program of ours that runs in the build or under CTest: in the sanitizer
# and the fuzz builds, the leak checker ignores the system font libraries' one-time caches
# (cmake/lsan.supp). PLINDOR_TOOL_ENV prefixes a build-time COMMAND (name the tool as
# $<TARGET_FILE:tool>).
set(PLINDOR_RUN_ENV "")
set(PLINDOR_TOOL_ENV "")
if(PLINDOR_SANITIZE OR PLINDOR_FUZZ)
    set(PLINDOR_RUN_ENV "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
    set(PLINDOR_TOOL_ENV ${CMAKE_COMMAND} -E env ${PLINDOR_RUN_ENV})
endif()

# The warnings of our own code; errors in the project's own builds (PLINDOR_WERROR).
function(layer_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    # GCC 12 and 13 report overlapping copies inside libstdc++'s own string concatenation when
    # optimising (-O2, -O3); the report is false, so that one check is off for those compilers.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(PLINDOR_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# layer_library(NAME SOURCES... [LIBS...]): a static library of ours; its folder's parent
# is the include root, so headers are included as "engine/Scene.h" from src/platform.
function(layer_library name)
    cmake_parse_arguments(ARG "" "INCLUDE_ROOT" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    if(NOT ARG_INCLUDE_ROOT)
        get_filename_component(ARG_INCLUDE_ROOT "${CMAKE_CURRENT_SOURCE_DIR}/.." ABSOLUTE)
    endif()
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    layer_target_options(${name})
endfunction()

# The game's names for the same helpers.
function(plindor_target_options target)
    layer_target_options(${target})
endfunction()
function(plindor_library name)
    layer_library(${name} ${ARGN})
endfunction()

# plindor_discover_tests(TARGET PREFIX TIMEOUT [VAR=value...]): each case of a GoogleTest binary
# becomes a CTest test "<PREFIX><Suite>.<Case>" with that time limit (four times it in the sanitizer
# build). The cases are listed when the tests run, so that building never runs a test program; they
# run with these variables and the build's PLINDOR_RUN_ENV, passed through `cmake -E env` since a
# test property cannot carry a list through the discovery. A parameterized case is named by its
# index, not its value.
function(plindor_discover_tests target prefix timeout)
    # The sanitizer build runs the same cases several times slower.
    if(PLINDOR_SANITIZE)
        math(EXPR timeout "${timeout} * 4")
    endif()
    set_target_properties(${target} PROPERTIES
        CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${ARGN};${PLINDOR_RUN_ENV}")
    gtest_discover_tests(${target} TEST_PREFIX "${prefix}" DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES TIMEOUT ${timeout})
endfunction()

# plindor_test(NAME [TIMEOUT seconds] SOURCES... LIBS...): one GoogleTest binary whose cases CTest
# runs one by one (named "<NAME>.<Suite>.<Case>"), so that they run side by side and each has its
# own time limit: 120 s unless TIMEOUT says otherwise, many times the slowest case's length in the
# sanitizer build. Tests run with the dummy audio and video drivers and the build's data folder
# (for the game's identity and for an application that keeps the engine's default one).
function(plindor_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    # The helpers every test may use (tests/support).
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
    target_compile_definitions(${name} PRIVATE
        PLINDOR_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        PLINDOR_DATA_DIR="${PLINDOR_DATA_DIR}")
    plindor_target_options(${name})
    plindor_discover_tests(${name} "${name}." ${ARG_TIMEOUT} SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
        PLINDOR_DATA_DIR=${PLINDOR_DATA_DIR} APP_DATA_DIR=${PLINDOR_DATA_DIR})
endfunction()

# plindor_bench(NAME SOURCES... LIBS...): one Google Benchmark program under build/bench/.
function(plindor_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/bench")
    target_compile_definitions(${name} PRIVATE PLINDOR_DATA_DIR="${PLINDOR_DATA_DIR}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
    plindor_target_options(${name})
endfunction()
