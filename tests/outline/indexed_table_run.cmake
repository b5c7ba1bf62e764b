# Filling a stretch of an outline table at once.
target_sources(velmo_outline_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/indexed_table_run_test.cpp)
