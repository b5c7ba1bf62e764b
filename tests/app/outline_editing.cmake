# The outline editor driven through the form: tool buttons, Image2's mouse, the side count.
target_sources(velmo_app_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/outline_editing_test.cpp)
