# The outline model: vertex, edge and sample tables, the offset line.
target_sources(velmo_outline PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/outline_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/offset_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scaled_outline.cpp)
