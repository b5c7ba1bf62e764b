# Picture import: where pictures are found, the loaded pictures and their previews.
target_sources(velmo_picture PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/picture_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_lookup.cpp)
