# The render pass and the preview refresh.
target_sources(velmo_render PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_pass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seal_drawing.cpp)
