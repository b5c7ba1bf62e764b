# The work a restore leaves out when its result is already there, checked against the full work.
target_sources(velmo_app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/restore_shortcuts_test.cpp)
