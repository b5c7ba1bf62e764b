# The frame band along the outline and the centre block inside the rings.
target_sources(velmo_render PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frame_band.cpp
  ${CMAKE_CURRENT_LIST_DIR}/centre_block.cpp)
