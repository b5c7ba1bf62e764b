# The outline model: its tables, samples of round and polygonal outlines, the offset line.
target_sources(velmo_outline_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/indexed_table_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outline_model_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/offset_line_test.cpp)
