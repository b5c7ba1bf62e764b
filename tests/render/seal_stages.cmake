# The frame band along the outline and the centre block inside the rings.
target_sources(velmo_render_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frame_band_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/centre_block_test.cpp)
