# Picture import: the previews and where pictures are found.
target_sources(velmo_picture_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/picture_import_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_lookup_test.cpp)
