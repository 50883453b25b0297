# ketta_library(NAME [DEPS ...]) — one shared library per folder.
# Sources are every .cpp under the folder; public headers sit in include/ when
# the folder has one (the stand-in layers), else the folder itself is the root
# of its includes (the system folders, laid out as the system names them).
function(ketta_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder whose code is still to come builds as an empty library.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} SHARED ${sources})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# ketta_test(NAME SOURCES... [DEPS ...] [LABELS ...]) — one GoogleTest executable, named
# <Folder><Group>Tests after its folder under tests/ (tests/CoreLib/Pools: CoreLibPoolsTests;
# the group may be empty: LibTests); the helpers of tests/support are TestSupport.
function(ketta_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${folder}")
  if(folder STREQUAL "support")
    set(folder TestSupport)
  endif()
  if(NOT name MATCHES "^${folder}[A-Z0-9][A-Za-z0-9]*Tests$" AND NOT name STREQUAL "${folder}Tests")
    message(FATAL_ERROR "test program '${name}' in tests/${folder}: name it ${folder}<Group>Tests")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    KETTA_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    KETTA_BUILD_DIR="${CMAKE_BINARY_DIR}"
    KETTA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # gtest_discover_tests keeps only one label, so extra labels join it: "unit-threads".
  # CTest matches labels as regular expressions: -L unit finds both, -L threads the latter.
  set(label unit)
  foreach(extra ${ARG_LABELS})
    string(APPEND label "-${extra}")
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${label})
endfunction()

# Adds every sub-folder of the current folder that has its own CMakeLists.txt.
function(ketta_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# ketta_game_module(TARGET SOURCE [REVISION n] [DEFINES ...]) — a loadable game code
# module: a shared object with the one entry point, linked against the runtime and
# the engine it runs on. Game code may use the boot's published types (headers only).
function(ketta_game_module target source)
  cmake_parse_arguments(ARG "" "REVISION" "DEFINES" ${ARGN})
  add_library(${target} MODULE ${source})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".so")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/HotUpdateBoot ${PROJECT_SOURCE_DIR}/Demo/modules)
  target_link_libraries(${target} PRIVATE Runtime Engine)
  if(ARG_REVISION)
    target_compile_definitions(${target} PRIVATE DEMO_REVISION=${ARG_REVISION})
  endif()
  if(ARG_DEFINES)
    target_compile_definitions(${target} PRIVATE ${ARG_DEFINES})
  endif()
endfunction()

# ketta_fuzz_target(NAME SOURCES... [INCLUDES ...] [DEFINES ...] [DEPS ...]) — a libFuzzer
# target for one parser of outside input. Its source defines LLVMFuzzerTestOneInput (include
# tests/fuzz/FuzzSupport.h); its regression corpus lives in tests/fuzz/corpus/NAME/.
# With KETTA_FUZZ (preset "fuzz", clang) it builds fuzz_NAME for libFuzzer; otherwise it
# builds fuzz_NAME_replay, which runs every corpus file once, as the CTest test
# "fuzz.NAME" (label unit-fuzz, so the sanitized suite replays it under ASan and UBSan).
function(ketta_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDES;DEFINES;DEPS" ${ARGN})
  set(fuzz_dir ${PROJECT_SOURCE_DIR}/tests/fuzz)
  if(KETTA_FUZZ)
    set(target fuzz_${name})
    add_executable(${target} ${ARG_SOURCES})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz-targets ${target})
  else()
    set(target fuzz_${name}_replay)
    add_executable(${target} ${ARG_SOURCES} ${fuzz_dir}/ReplayMain.cpp)
    add_test(NAME fuzz.${name} COMMAND ${target} ${fuzz_dir}/corpus/${name})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS unit-fuzz)
  endif()
  target_include_directories(${target} PRIVATE ${fuzz_dir} ${ARG_INCLUDES})
  target_compile_definitions(${target} PRIVATE ${ARG_DEFINES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
endfunction()
