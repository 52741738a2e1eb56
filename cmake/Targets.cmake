# The kinds of target that a folder can declare. Each folder lists its own sources.

find_package(fmt REQUIRED)
find_package(glm REQUIRED)

# Compiles `header` once; other targets take the result with REUSE_FROM.
function(miravo_precompiled_header name header)
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_precompile_headers(${name} PRIVATE ${header})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE fmt::fmt glm::glm)
endfunction()

miravo_precompiled_header(miravo_precompiled_libraries
                          ${CMAKE_CURRENT_LIST_DIR}/PrecompiledLibraries.h)
miravo_precompiled_header(miravo_precompiled ${CMAKE_CURRENT_LIST_DIR}/Precompiled.h)

# miravo_library(NAME SOURCES ... [USES our libraries] [WRAPS third-party libraries])
# Declares miravo::NAME. What it wraps stays out of its headers, and so out of its users' builds.
function(miravo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES;WRAPS" ${ARGN})
  add_library(miravo_${name} STATIC ${ARG_SOURCES})
  add_library(miravo::${name} ALIAS miravo_${name})
  target_include_directories(miravo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(miravo_${name} PUBLIC ${ARG_USES} fmt::fmt glm::glm PRIVATE ${ARG_WRAPS})
  if(name MATCHES "^(core|scene)$")
    target_precompile_headers(miravo_${name} REUSE_FROM miravo_precompiled_libraries)
  else()
    target_precompile_headers(miravo_${name} REUSE_FROM miravo_precompiled)
  endif()
endfunction()

# miravo_tests(NAME SOURCES ... USES ... [TIMEOUT SECONDS]): one test program, each of its cases a
# CTest test, each given the preset's time unless TIMEOUT says otherwise.
function(miravo_tests name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;USES" ${ARGN})
  add_executable(${name}_tests ${ARG_SOURCES})
  target_link_libraries(${name}_tests PRIVATE ${ARG_USES} miravo::test_support)
  target_precompile_headers(${name}_tests REUSE_FROM miravo_precompiled_for_tests)
  set(properties)
  if(ARG_TIMEOUT)
    set(properties PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${properties})
endfunction()

# miravo_benchmarks(SOURCES ... USES ...): adds to the one benchmark program.
function(miravo_benchmarks)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
  target_sources(miravo-bench PRIVATE ${ARG_SOURCES})
  target_link_libraries(miravo-bench PRIVATE ${ARG_USES})
endfunction()

# The module's folders reach each other both ways, so they make up one library: each folder adds
# its own sources to it.
function(miravo_module_sources)
  target_sources(miravo_module PRIVATE ${ARGN})
endfunction()
