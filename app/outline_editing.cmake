# The outline editor's handlers on the main window.
target_sources(velmo_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/outline_editing.cpp)
