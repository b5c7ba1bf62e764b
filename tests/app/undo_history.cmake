# The undo history of the design and the seal, and what was last saved.
target_sources(velmo_app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/undo_history_test.cpp)
