# A folder's library takes its sources from the folder's *.cmake fragments (one per concern,
# each calling target_sources on the library), so concerns can land independently.
function(velmo_folder_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  file(GLOB fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT fragments)
  if(ARG_SOURCES OR fragments)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_include_directories(${name} PUBLIC ${VELMO_SOURCE_ROOT})
    foreach(fragment IN LISTS fragments)
      include(${fragment})
    endforeach()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# A folder's test program, likewise filled by the fragments in tests/<folder>/.
function(velmo_folder_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  file(GLOB fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT fragments)
  if(NOT ARG_SOURCES AND NOT fragments)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VELMO_FIXTURES_DIR="${VELMO_SOURCE_ROOT}/tests/fixtures"
    VELMO_SOURCE_ROOT="${VELMO_SOURCE_ROOT}")
  foreach(fragment IN LISTS fragments)
    include(${fragment})
  endforeach()
  # A test that hangs (a FIFO waited on) fails instead of stopping the run.
  gtest_discover_tests(${name} PROPERTIES LABELS core TIMEOUT 300 DISCOVERY_TIMEOUT 60)
endfunction()
