# The design file format: the record, its field codec, file saving and loading, the default.
target_sources(velmo_params PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/default_design.cpp
  ${CMAKE_CURRENT_LIST_DIR}/design_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/design_file_io.cpp)
