# The main window: start-up, layout, pages, preview and the text-line controls, on a stand-in
# font engine and scripted dialogs.
target_sources(velmo_app_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_lines_test.cpp)
