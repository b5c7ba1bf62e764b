# The shortcut the ageing lines take for speed, checked against the lines drawn plainly.
target_sources(velmo_picture_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ageing_shortcuts_test.cpp)
