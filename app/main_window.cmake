# The main window TForm1: its controls and layout, start-up, pages and text-line behaviour.
target_sources(velmo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_lines.cpp)
target_sources(velmo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/undo_history.cpp)
find_package(ZLIB REQUIRED)
target_link_libraries(velmo_app PRIVATE ZLIB::ZLIB)
