target_sources(velmo_platform_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/safe_file_test.cpp)
