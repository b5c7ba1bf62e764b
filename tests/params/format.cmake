# The design file format: field codec, file saving and loading, the fuzz corpus replayed.
target_sources(velmo_params_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/design_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/design_file_io_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/design_corpus_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/design_values_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/design_json_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/csv_table_test.cpp
  ${VELMO_SOURCE_ROOT}/fuzz/design_file_fuzz.cpp)
target_compile_definitions(velmo_params_tests PRIVATE
  VELMO_DESIGN_CORPUS_DIR="${VELMO_SOURCE_ROOT}/fuzz/corpus/design")
