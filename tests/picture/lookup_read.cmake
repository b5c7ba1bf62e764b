# Reading a picture through the lookup, from the place it finds.
target_sources(velmo_picture_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/picture_lookup_read_test.cpp)
