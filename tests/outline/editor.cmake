# The mock-up editor: tools, read-outs, rubber band, the outlines it places and its limits.
target_sources(velmo_outline_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/editor_test.cpp)
