# The control models: reading, setting and the handlers they run.
target_sources(velmo_platform_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/controls_test.cpp)
