# One static library per source folder; sources are picked up by glob so that
# adding a file never needs an edit here.
set(FEMPLT_WARNINGS -Wall -Wextra)
set(FEMPLT_MODULES "" CACHE INTERNAL "")
set(FEMPLT_MODULE_DIRS "" CACHE INTERNAL "")

function(femplt_module target dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${FEMPLT_WARNINGS})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
  set(FEMPLT_MODULES ${FEMPLT_MODULES} ${target} CACHE INTERNAL "")
  set(FEMPLT_MODULE_DIRS ${FEMPLT_MODULE_DIRS} ${dir} CACHE INTERNAL "")
endfunction()

# Shared fixtures for all test programs (fake message sink, temporary folders, ...).
function(femplt_test_support)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  if(srcs)
    add_library(test_support STATIC ${srcs})
    target_include_directories(test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(test_support PRIVATE ${FEMPLT_WARNINGS})
    target_link_libraries(test_support PUBLIC framework stdgeo hostui os kta GTest::gtest)
  else()
    add_library(test_support INTERFACE)
    target_include_directories(test_support INTERFACE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(test_support INTERFACE GTest::gtest)
  endif()
endfunction()

# tests/<folder>/*.cpp become one test program per module, <module>_tests.
function(femplt_module_tests target)
  list(FIND FEMPLT_MODULES ${target} index)
  list(GET FEMPLT_MODULE_DIRS ${index} dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target}_tests ${srcs})
  target_compile_options(${target}_tests PRIVATE ${FEMPLT_WARNINGS})
  target_link_libraries(${target}_tests PRIVATE ${target} test_support GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${target}_tests DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "FEMPLT_SOURCE_DIR=${CMAKE_SOURCE_DIR};FEMPLT_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# The benchmarks that measure the command-line tool's own code.
set(FEMPLT_CLI_BENCHMARKS contour_render drawing_big_mesh dxf_import)

# bench/<name>.cpp become bench_<name>, run by hand (see docs/performance.md).

function(femplt_benchmarks)
  find_package(benchmark REQUIRED)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    target_compile_options(bench_${name} PRIVATE ${FEMPLT_WARNINGS})
    # Benchmarks build their data with the tests' fixtures.
    target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(bench_${name} PRIVATE femplt_all benchmark::benchmark)
    if(name IN_LIST FEMPLT_CLI_BENCHMARKS)
      target_link_libraries(bench_${name} PRIVATE femplt_cli)
    endif()
  endforeach()
endfunction()
